// rollhome-content pack: builds content/ into the shipped resources.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Command.h"
#include "pack/ContentProject.h"
#include "platform/crypto/ResourceCipher.h"

namespace {

// A folder of built rigs named on the command line must be there: a mistyped one would only
// show up as every rig in it being unknown.
bool RigFoldersExist(const char* command, const std::vector<std::string>& dirs) {
  for (const std::string& d : dirs) {
    std::error_code ec;
    if (!std::filesystem::is_directory(d, ec)) {
      std::fprintf(stderr, "%s: --rigs %s: not a folder\n", command, d.c_str());
      return false;
    }
  }
  return true;
}

int RunPack(const std::vector<std::string>& args) {
  std::string content = "content", out, atlases, pass(rh::crypto::ContentPassPhrase());
  std::vector<std::string> extra, rigs;
  bool onlyExtra = false;
  for (size_t i = 0; i < args.size(); ++i) {
    auto next = [&](std::string& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    if (args[i] == "--content") {
      if (!next(content)) return std::fprintf(stderr, "pack: --content needs a folder\n"), 2;
    } else if (args[i] == "--out") {
      if (!next(out)) return std::fprintf(stderr, "pack: --out needs a folder\n"), 2;
    } else if (args[i] == "--passphrase") {
      if (!next(pass)) return std::fprintf(stderr, "pack: --passphrase needs a value\n"), 2;
    } else if (args[i] == "--atlases") {
      if (!next(atlases)) return std::fprintf(stderr, "pack: --atlases needs a folder\n"), 2;
    } else if (args[i] == "--rigs") {
      if (!next(v)) return std::fprintf(stderr, "pack: --rigs needs a folder\n"), 2;
      rigs.push_back(v);
    } else if (args[i] == "--level") {
      if (!next(v)) return std::fprintf(stderr, "pack: --level needs a .tmj file\n"), 2;
      extra.push_back(v);
    } else if (args[i] == "--only-extra-levels") {
      onlyExtra = true;
    } else {
      return std::fprintf(stderr, "pack: unknown option '%s'\n", args[i].c_str()), 2;
    }
  }
  if (out.empty()) return std::fprintf(stderr, "pack: --out is required\n"), 2;
  if (atlases.empty()) atlases = out + "/atlases";
  if (!RigFoldersExist("pack", rigs)) return 2;
  rhtool::ContentProject p = rhtool::LoadContentProject(content, extra, !onlyExtra, atlases, rigs);
  std::vector<std::string> errors = rhtool::CheckContent(p);
  if (errors.empty()) rhtool::PackContent(p, out, pass, errors);
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!errors.empty()) return 1;
  std::printf("packed %zu templates and %zu levels into %s\n", p.templates.size(), p.levels.size(), out.c_str());
  return 0;
}

// The repository a check run by hand belongs to: the nearest folder at or above `from` that
// holds content/levels/order.json, or "" when there is none.
std::filesystem::path FindRepository(std::filesystem::path from) {
  std::error_code ec;
  for (from = std::filesystem::absolute(from, ec); !from.empty(); from = from.parent_path()) {
    if (std::filesystem::is_regular_file(from / "content" / "levels" / "order.json", ec)) return from;
    if (from == from.parent_path()) break;
  }
  return {};
}

const char* const kCheckUsage =
    "check [--content DIR] [--atlases DIR] [--rigs DIR ...] [--replays DIR] [LEVEL.tmj | FOLDER ...]";

int RunCheck(const std::vector<std::string>& args) {
  std::string content, atlases, replays;
  std::vector<std::string> rigs, files;
  for (size_t i = 0; i < args.size(); ++i) {
    auto next = [&](std::string& v, const char* what) {
      if (i + 1 >= args.size()) return std::fprintf(stderr, "check: %s needs a folder\n", what), false;
      v = args[++i];
      return true;
    };
    std::string v;
    if (args[i] == "--help" || args[i] == "-h") {
      std::printf(
          "usage: rollhome-content %s\n"
          "Checks levels, templates and scenes, naming the file and object of each problem.\n"
          "With no level named, checks the whole content folder: every level, the campaign order\n"
          "(levels/order.json) and a replay of every level of it (tests/levels/NAME.script).\n"
          "A FOLDER stands for the .tmj files in it. Run anywhere in the repository, it finds\n"
          "content/, the built atlases (build/resources/atlases) and the rigs built from rig\n"
          "sources (build/content/rigs) itself; the options name other places.\n"
          "Exit status: 0 all fine, 1 problems found (listed on standard error), 2 wrong use.\n",
          kCheckUsage);
      return 0;
    } else if (args[i] == "--content") {
      if (!next(content, "--content")) return 2;
    } else if (args[i] == "--atlases") {
      if (!next(atlases, "--atlases")) return 2;
    } else if (args[i] == "--replays") {
      if (!next(replays, "--replays")) return 2;
    } else if (args[i] == "--rigs") {
      if (!next(v, "--rigs")) return 2;
      rigs.push_back(v);
    } else if (!args[i].empty() && args[i][0] == '-') {
      return std::fprintf(stderr, "check: unknown option '%s' (see check --help)\n", args[i].c_str()), 2;
    } else {
      files.push_back(args[i]);
    }
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  // A folder stands for its levels, in name order.
  std::vector<std::string> levels;
  for (const std::string& f : files) {
    if (fs::is_directory(f, ec)) {
      std::vector<std::string> inFolder;
      for (const auto& e : fs::directory_iterator(f, ec))
        if (e.path().extension() == ".tmj") inFolder.push_back(e.path().string());
      std::sort(inFolder.begin(), inFolder.end());
      if (inFolder.empty()) return std::fprintf(stderr, "check: %s: no .tmj levels in this folder\n", f.c_str()), 2;
      levels.insert(levels.end(), inFolder.begin(), inFolder.end());
    } else if (fs::is_regular_file(f, ec)) {
      levels.push_back(f);
    } else {
      return std::fprintf(stderr, "check: %s: no such level file or folder\n", f.c_str()), 2;
    }
  }
  // Unless told otherwise, the places are those of the repository the check is run in.
  const fs::path repo = FindRepository(fs::current_path(ec));
  if (content.empty()) {
    if (repo.empty()) {
      std::fprintf(stderr, "check: not inside the game's repository (no content/levels/order.json here or above); "
                           "name the content folder with --content\n");
      return 2;
    }
    content = (repo / "content").string();
  }
  const fs::path built = repo.empty() ? fs::path("build") : repo / "build";
  if (atlases.empty()) atlases = (built / "resources" / "atlases").string();
  // Run by hand, the check finds the rigs the build made.
  if (rigs.empty() && fs::is_directory(built / "content" / "rigs", ec)) rigs.push_back((built / "content" / "rigs").string());
  if (!RigFoldersExist("check", rigs)) return 2;
  rhtool::ContentProject p = rhtool::LoadContentProject(content, levels, levels.empty(), atlases, rigs);
  std::vector<std::string> errors = rhtool::CheckContent(p);
  // The whole content: every level of the campaign also has its replay.
  if (levels.empty()) {
    if (replays.empty()) replays = (fs::path(content) / ".." / "tests" / "levels").lexically_normal().string();
    for (auto& e : rhtool::CheckReplays(p, replays)) errors.push_back(e);
  }
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!errors.empty()) return 1;
  std::printf("%zu levels and %zu templates are fine\n", p.levels.size(), p.templates.size());
  return 0;
}

rhtool::RegisterCommand pack("pack",
                             "pack --out DIR [--content DIR] [--atlases DIR] [--rigs DIR ...] [--level FILE.tmj] "
                             "[--passphrase P]",
                             RunPack);
rhtool::RegisterCommand check("check",
                              std::string(kCheckUsage) +
                                  "   validate levels, templates and scenes; without levels also the campaign "
                                  "order and its replays (check --help)",
                              RunCheck);

}  // namespace
