// rollhome-content pack: builds content/ into the shipped resources.
#include <cstdio>
#include <filesystem>

#include "Command.h"
#include "pack/ContentProject.h"
#include "platform/crypto/ResourceCipher.h"

namespace {

int RunPack(const std::vector<std::string>& args) {
  std::string content = "content", out, atlases, pass(rh::crypto::ContentPassPhrase());
  std::vector<std::string> extra;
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
  rhtool::ContentProject p = rhtool::LoadContentProject(content, extra, !onlyExtra, atlases);
  std::vector<std::string> errors = rhtool::CheckContent(p);
  if (errors.empty()) rhtool::PackContent(p, out, pass, errors);
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!errors.empty()) return 1;
  std::printf("packed %zu templates and %zu levels into %s\n", p.templates.size(), p.levels.size(), out.c_str());
  return 0;
}

int RunCheck(const std::vector<std::string>& args) {
  std::string content = "content", atlases = "build/resources/atlases", replays;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--content") {
      if (i + 1 >= args.size()) return std::fprintf(stderr, "check: --content needs a folder\n"), 2;
      content = args[++i];
    } else if (args[i] == "--atlases") {
      if (i + 1 >= args.size()) return std::fprintf(stderr, "check: --atlases needs a folder\n"), 2;
      atlases = args[++i];
    } else if (args[i] == "--replays") {
      if (i + 1 >= args.size()) return std::fprintf(stderr, "check: --replays needs a folder\n"), 2;
      replays = args[++i];
    } else if (!args[i].empty() && args[i][0] == '-') {
      return std::fprintf(stderr, "check: unknown option '%s'\n", args[i].c_str()), 2;
    } else {
      files.push_back(args[i]);
    }
  }
  rhtool::ContentProject p = rhtool::LoadContentProject(content, files, files.empty(), atlases);
  std::vector<std::string> errors = rhtool::CheckContent(p);
  // The whole content: every level of the campaign also has its replay.
  if (files.empty()) {
    if (replays.empty()) replays = (std::filesystem::path(content) / ".." / "tests" / "levels").lexically_normal().string();
    for (auto& e : rhtool::CheckReplays(p, replays)) errors.push_back(e);
  }
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!errors.empty()) return 1;
  std::printf("%zu levels and %zu templates are fine\n", p.levels.size(), p.templates.size());
  return 0;
}

rhtool::RegisterCommand pack("pack", "pack --out DIR [--content DIR] [--atlases DIR] [--level FILE.tmj] [--passphrase P]", RunPack);
rhtool::RegisterCommand check("check",
                              "check [--content DIR] [--atlases DIR] [--replays DIR] [FILE.tmj ...]   validate levels, "
                              "templates and scenes; without files also the campaign order (levels/order.json) and its "
                              "replays (default CONTENT/../tests/levels)",
                              RunCheck);

}  // namespace
