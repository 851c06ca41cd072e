// rollhome-content pack: builds content/ into the shipped resources.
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
    // The error_code overload keeps a failed lookup from throwing: a missing path simply yields
    // false and gets the same message as a path that is a plain file.
    std::error_code ec;
    if (!std::filesystem::is_directory(d, ec)) {
      std::fprintf(stderr, "%s: --rigs %s: not a folder\n", command, d.c_str());
      return false;
    }
  }
  // An empty list passes, so --rigs stays optional for both commands.
  return true;
}

// Parses the options, then loads, checks and packs. Returns 2 for a bad command line, 1 when
// loading is done but the check or the packing reported errors, and 0 on success.
int RunPack(const std::vector<std::string>& args) {
  std::string content = "content", out, atlases, pass(rh::crypto::ContentPassPhrase());
  std::vector<std::string> extra, rigs;
  bool onlyExtra = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // Takes the value after the current option and moves i onto it, so the loop's own ++i then
    // steps past it. With {"--out", "x"}, i goes from 0 to 1 here and to 2 in the loop. When the
    // option is the last argument it returns false and leaves v as it was.
    auto next = [&](std::string& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    // Holds the value of options that may be repeated, which add to a list; the others write
    // straight to their variable, so the last one given wins.
    std::string v;
    if (args[i] == "--content") {
      // The comma operator drops fprintf's result, so the function returns 2.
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
  // Must wait until parsing is over, because the default hangs on --out: "--out res" gives
  // "res/atlases".
  if (atlases.empty()) atlases = out + "/atlases";
  if (!RigFoldersExist("pack", rigs)) return 2;
  rhtool::ContentProject p = rhtool::LoadContentProject(content, extra, !onlyExtra, atlases, rigs);
  std::vector<std::string> errors = rhtool::CheckContent(p);
  // Packing starts only when the check found nothing, and adds its own errors to the same list, so
  // the lines below report either stage.
  if (errors.empty()) rhtool::PackContent(p, out, pass, errors);
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!errors.empty()) return 1;
  std::printf("packed %zu templates and %zu levels into %s\n", p.templates.size(), p.levels.size(), out.c_str());
  return 0;
}

int RunCheck(const std::vector<std::string>& args) {
  std::string content = "content", atlases = "build/resources/atlases", replays;
  std::vector<std::string> rigs, files;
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
    } else if (args[i] == "--rigs") {
      if (i + 1 >= args.size()) return std::fprintf(stderr, "check: --rigs needs a folder\n"), 2;
      rigs.push_back(args[++i]);
    } else if (!args[i].empty() && args[i][0] == '-') {
      // Anything else without a leading dash is a level file, and naming even one turns off the
      // campaign and replay checks below.
      return std::fprintf(stderr, "check: unknown option '%s'\n", args[i].c_str()), 2;
    } else {
      files.push_back(args[i]);
    }
  }
  // Run by hand from the repository root, the check finds the rigs the build made.
  std::error_code ec;
  // Without this folder rigs stays empty and the check goes on, whereas a folder named with --rigs
  // must exist.
  if (rigs.empty() && std::filesystem::is_directory("build/content/rigs", ec)) rigs.push_back("build/content/rigs");
  if (!RigFoldersExist("check", rigs)) return 2;
  rhtool::ContentProject p = rhtool::LoadContentProject(content, files, files.empty(), atlases, rigs);
  std::vector<std::string> errors = rhtool::CheckContent(p);
  // The whole content: every level of the campaign also has its replay.
  if (files.empty()) {
    // With the default "content" this turns "content/../tests/levels" into "tests/levels"; the
    // path is shortened as text, without looking at the disk.
    if (replays.empty()) replays = (std::filesystem::path(content) / ".." / "tests" / "levels").lexically_normal().string();
    // Replay errors join those of the content check, so one run reports both.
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
// The help text repeats the defaults set in RunCheck, so the two must change together.
rhtool::RegisterCommand check("check",
                              "check [--content DIR] [--atlases DIR] [--rigs DIR ...] [--replays DIR] [FILE.tmj ...]   "
                              "validate levels, templates and scenes; without files also the campaign order "
                              "(levels/order.json) and its replays (default CONTENT/../tests/levels); the rigs built "
                              "from rig sources default to build/content/rigs when it is there",
                              RunCheck);

}  // namespace
