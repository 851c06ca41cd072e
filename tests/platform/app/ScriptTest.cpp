/*
 * Exercises two text front ends: timed input scripts, which ParseScript reads and ScriptPlayer
 * plays back, and command-line options, which ParseOptions reads and OptionsHelp describes. The
 * script tests hand parsed lines to a player, then call Step with rising times and report scene
 * starts themselves, so no engine loop is involved. The option tests share two program options
 * registered during static initialization, before the test bodies run.
 */
#include <gtest/gtest.h>

#include "platform/app/Script.h"

using namespace rh;

TEST(Script, ParseErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0.5 press right\nx press left\n", "s.txt:2: expected a time in seconds, found 'x'"},
      {"1 hop right\n", "s.txt:1: unknown action 'hop' (press, release, tap, click, focus)"},
      {"1 press jmp\n", "s.txt:1: unknown control 'jmp' (left, right, jump, up, escape, pause)"},
      {"1 focus away\n", "s.txt:1: 'focus' takes 'out' or 'in', not 'away'"},
      {"scene\n", "s.txt:1: 'scene' needs a scene name"},
      {"1 click\n", "s.txt:1: 'click' needs an argument"},
      {"1 press left now\n", "s.txt:1: unexpected 'now'"},
      {"-1 press left\n", "s.txt:1: expected a time in seconds, found '-1'"},
  };
  // The second argument is only the label put before the one-based line number: the first case has
  // a valid first line, so its error reads "s.txt:2".
  for (auto& c : cases) EXPECT_EQ(ParseScript(c.text, "s.txt").error, c.error);
  // Comment and blank lines yield no entry and a trailing # is cut off, so six lines of text give
  // four entries, with the tap at index 2.
  ParsedScript ok = ParseScript("# a comment\n\nscene Level\n0.5 press right # hold\n1 tap jump\n2 click button-play\n", "s.txt");
  EXPECT_EQ(ok.error, "");
  ASSERT_EQ(ok.lines.size(), 4u);
  EXPECT_EQ(ok.lines[2].key, Key::Space);
  EXPECT_EQ(ok.lines[3].target, "button-play");
}

TEST(Script, TimesCountFromTheSceneStartAndTapsLastOneStep) {
  // The first line counts from time 0. The tap counts from the start of Level, reported at 4.0
  // below, so it falls due at 4.0 + 0.5 = 4.5.
  ScriptPlayer p(ParseScript("0.2 press left\nscene Level\n0.5 tap jump\n", "s").lines);
  EXPECT_EQ(p.Step(0.1).size(), 0u);
  auto a = p.Step(0.2);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].kind, ScriptPlayer::Action::Kind::KeyDown);
  EXPECT_TRUE(p.Step(3.0).empty());  // waits for the level
  // A start of some other scene must not release the wait.
  p.OnSceneStarted("Home", 3.0);
  EXPECT_TRUE(p.Step(3.1).empty());
  p.OnSceneStarted("Level", 4.0);
  EXPECT_TRUE(p.Step(4.4).empty());
  a = p.Step(4.5);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].key, Key::Space);
  // The release comes with the next Step, here 0.02 later, and the script is finished once it is
  // out.
  a = p.Step(4.52);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].kind, ScriptPlayer::Action::Kind::KeyUp);
  EXPECT_TRUE(p.finished());
}

TEST(Script, FocusLinesAndThePauseKeyBecomeActions) {
  ScriptPlayer p(ParseScript("1 focus out\n3 focus in\n3 tap pause\n", "s").lines);
  auto a = p.Step(1.0);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].kind, ScriptPlayer::Action::Kind::Focus);
  EXPECT_FALSE(a[0].focused);
  a = p.Step(3.0);
  // Both lines are due at 3, so one Step returns them in script order; the tap contributes only
  // its key down here.
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].kind, ScriptPlayer::Action::Kind::Focus);
  EXPECT_TRUE(a[0].focused);
  EXPECT_EQ(a[1].kind, ScriptPlayer::Action::Kind::KeyDown);
  EXPECT_EQ(a[1].key, Key::Pause);
}

TEST(Script, ASceneThatStartedBeforeThePreviousLineDoesNotCount) {
  ScriptPlayer p(ParseScript("1 press right\nscene Level\n0 release right\n", "s").lines);
  p.OnSceneStarted("Level", 0.0);
  EXPECT_EQ(p.Step(1.0).size(), 1u);   // press fires at 1.0; the level start at 0 is older
  // Had the start at 0.0 counted, the release, due 0 seconds after it, would have come out by now.
  EXPECT_TRUE(p.Step(2.0).empty());
  p.OnSceneStarted("Level", 2.5);
  EXPECT_EQ(p.Step(2.5).size(), 1u);
}

#include "platform/app/Options.h"

// An option of the program's own, as the game adds its --ads and --level.
[[maybe_unused]] const bool kProgramOption = [] {
  // The check returns an empty string to accept a value, or else the whole message that
  // ParseOptions reports. The flag before it picks the help section: false lists the option ahead
  // of "headless only:", true after it.
  rh::AddProgramOption({"--fill", "always|never", "advert fill", false, [](const std::string& v) -> std::string {
                          return v == "always" || v == "never" ? "" : "--fill takes always or never, not '" + v + "'";
                        }});
  // With no check function any value passes, but leaving the value out is still an error.
  rh::AddProgramOption({"--replay", "FILE", "a replay", true, nullptr});
  return true;
}();

TEST(Options, WrongFlagsGiveOneLineAndGoodOnesParse) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } bad[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--headless", "--seconds"}, "option --seconds needs a value"},
      {{"--headless", "--seconds", "ten"}, "--seconds needs a number of seconds, not 'ten'"},
      {{"--headless", "--size", "1280by720"}, "--size needs WIDTHxHEIGHT (64 to 8192), not '1280by720'"},
      {{"--headless", "--screenshot", "3.png"}, "--screenshot needs T:FILE.png, not '3.png'"},
      {{"--headless", "--clock", "yesterday"}, "--clock needs an ISO-8601 time such as 2026-12-23T18:00:00, not 'yesterday'"},
      {{"--fill", "sometimes"}, "--fill takes always or never, not 'sometimes'"},
      {{"--replay"}, "option --replay needs a value"},
      {{"--script", "a.script"}, "--script needs --headless"},
      {{"--headless", "--check-layout", "soon"}, "--check-layout needs a time in seconds, not 'soon'"},
      {{"--check-layout", "2"}, "--check-layout needs --headless"},
  };
  for (auto& c : bad) {
    // Fresh options for each case, so nothing parsed before an error carries over to the next.
    rh::Options o;
    std::string err;
    EXPECT_FALSE(rh::ParseOptions(c.args, o, err));
    EXPECT_EQ(err, c.error);
  }
  rh::Options o;
  std::string err;
  ASSERT_TRUE(rh::ParseOptions({"--headless", "--size", "640x360", "--screenshot", "0.5:a.png", "--screenshot",
                                "3:b.png", "--dt", "0.02", "--fill", "never", "--clock", "2026-12-23T23:59:00",
                                "--check-layout", "2.5"},
                               o, err))
      << err;
  EXPECT_EQ(o.width, 640);
  // A repeated --screenshot adds to the list in the order given, rather than replacing the earlier
  // one.
  EXPECT_EQ(o.screenshots.size(), 2u);
  EXPECT_DOUBLE_EQ(o.screenshots[0].time, 0.5);
  EXPECT_EQ(o.Program("--fill"), "never");
  // --replay was not passed, so the fallback argument comes back.
  EXPECT_EQ(o.Program("--replay", "none given"), "none given");
  EXPECT_EQ(o.layoutChecks, std::vector<double>{2.5});
}

TEST(Options, HelpListsTheProgramsOptionsInTheirSections) {
  const std::string help = rh::OptionsHelp();
  const size_t headless = help.find("headless only:");
  // The newlines at both ends pin the entire row, including the padding that starts both
  // descriptions at the same column.
  const size_t fill = help.find("\n  --fill always|never     advert fill\n");
  const size_t replay = help.find("\n  --replay FILE           a replay\n");
  ASSERT_NE(fill, std::string::npos) << help;
  ASSERT_NE(replay, std::string::npos) << help;
  EXPECT_LT(fill, headless);
  // Also fails if the heading is absent, since nothing is greater than npos.
  EXPECT_GT(replay, headless);
  EXPECT_LT(replay, help.find("  --help"));
}
