/*
 * Turns the line-based animation text into the rig format's JSON in two steps. Reading goes line
 * by line: the parser remembers the current animation, its current bone or slot and the line still
 * open for keys, and adds what it reads to these. Writing starts after the last line, when all
 * keys are known, and produces the JSON, the durations and the loop marks. Bones, slots and
 * attachments are looked up in the skeleton while reading, so the drawing has to be read first.
 * The first fault throws and ends the work, and the entry point turns it into one error line.
 */
#include "lib/rig/RigAnim.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace rhtool::rig {

namespace {

using Json = nlohmann::ordered_json;

// Carries a fault from any depth of the parser up to ReadRigAnim, which puts the file name in
// front of it.
struct AnimFault {
  int line;
  std::string message;
};

// p holds X1, Y1, X2, Y2 and counts only for Bezier. Linear is a value of its own and not the lack
// of a curve: a key that says 'linear' overrules the curve of its line, while a key with an empty
// optional inherits it.
struct CurveSpec {
  enum class Kind { Linear, Stepped, Bezier } kind = Kind::Linear;
  double p[4] = {0, 0, 1, 1};

  // KeyJson leaves linear curves out altogether, so in practice this gives "stepped" or the four
  // numbers of a Bezier.
  Json ToJson() const {
    if (kind == Kind::Stepped) return "stepped";
    return Json::array({p[0], p[1], p[2], p[3]});
  }
};

// The properties a line can key, and the rig timeline each one becomes.
enum class Property { Move, Turn, Scale, Show, Colour, Alpha };

struct PropertyInfo {
  const char* word;
  Property property;
  bool bone;  // keys a bone (else a slot)
};
// Both spellings of colour lead to the same Property, so a slot that keys 'colour' and later
// 'color' is still caught as keying it twice.
constexpr PropertyInfo kProperties[] = {
    {"move", Property::Move, true},      {"turn", Property::Turn, true},     {"scale", Property::Scale, true},
    {"show", Property::Show, false},     {"colour", Property::Colour, false}, {"color", Property::Colour, false},
    {"alpha", Property::Alpha, false},
};

const PropertyInfo* FindProperty(const std::string& word) {
  for (const PropertyInfo& p : kProperties)
    if (word == p.word) return &p;
  return nullptr;
}

// The property of the timeline decides which fields count: move and scale fill x and y, turn and
// alpha only x, colour and show the text. Without a curve the key takes the one of its line, if
// there is one.
struct Key {
  double time = 0;
  double x = 0, y = 0;
  std::string text;  // attachment name ("" with `none`) or colour
  bool none = false;
  std::optional<CurveSpec> curve;
};

// The word as it was spelled and its line are kept for messages, because a timeline without keys
// is noticed only in Finish, long after its line was read.
struct Timeline {
  Property property;
  std::string word;
  int line = 0;
  std::optional<CurveSpec> lineCurve;
  std::vector<Key> keys;
};

// The index counts into the skeleton's bones or into its slots, depending on the flag. An
// animation holds one Target per bone or slot, however many lines name it.
struct Target {
  bool bone = true;
  std::string name;
  int index = 0;
  std::deque<Timeline> timelines;
};

struct EventKey {
  double time;
  std::string name;
  int line;
};

struct Anim {
  std::string name;
  int line = 0;
  std::optional<double> duration;
  bool loop = false;
  std::deque<Target> targets;
  std::vector<EventKey> events;
};

// Everything from the first '#' on is a comment, which is why colours are written without one.
// Without a '#', find gives npos and substr takes the whole line. Tokens are never empty, so
// callers may look at the first character unchecked.
std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// The whole string must be used up, so "1.5x" fails, and so do "inf" and "nan", which strtod
// itself would accept. On failure out may already have been changed.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* start = s.c_str();
  char* end = nullptr;
  out = std::strtod(start, &end);
  return end == start + s.size() && std::isfinite(out);
}

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool IsHexColour(const std::string& s) {
  return (s.size() == 6 || s.size() == 8) &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Serves for one text: the state below is not reset between calls of Parse. Results reach the
// caller's RigAnimations, event names while reading and animations only in Finish.
class Parser {
 public:
  Parser(const RigSkeleton& skeleton, RigAnimations& out) : sk_(skeleton), out_(out) {}

  void Parse(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    for (line_ = 1; std::getline(in, raw); ++line_) {
      const std::vector<std::string> t = Tokens(raw);
      if (!t.empty()) Line(t);
    }
    // From here on there is no current line, so Finish reports faults with FailAt and the line
    // numbers stored while reading.
    line_ = 0;
    Finish();
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw AnimFault{line_, what}; }
  [[noreturn]] static void FailAt(int line, const std::string& what) { throw AnimFault{line, what}; }

  // Uses the current animation unchecked, so it may be called only once an 'anim' line has been
  // read.
  std::string Where() const {
    std::string w = "animation " + Quoted(anim_->name);
    if (target_) w += std::string(target_->bone ? " bone " : " slot ") + Quoted(target_->name);
    return w;
  }

  // Sends a line on by its first word. Key lines come first because they belong to whatever line
  // was open before them; any other word closes that line.
  void Line(const std::vector<std::string>& t) {
    const std::string& word = t[0];
    if (word[0] == '@') {
      if (!continues_) Fail("a line of keys (@TIME ...) must follow a property or event line");
      // An open line without a timeline can only be an 'event' line, so the keys are events.
      if (timeline_) Keys(*timeline_, t, 0);
      else EventKeys(t, 0);
      return;
    }
    // Only the open line is closed here. The current bone or slot stays, so a property line after
    // an 'event' or 'curve' line still goes to it.
    continues_ = false;
    timeline_ = nullptr;
    if (word == "curve") return DefineCurve(t);
    if (word == "events") return DeclareEvents(t);
    if (word == "anim") return StartAnim(t);
    if (!anim_) Fail(Quoted(word) + " must come inside an animation (start one with 'anim NAME')");
    if (word == "bone" || word == "slot") return StartTarget(t);
    if (word == "event") {
      continues_ = true;
      return EventKeys(t, 1);
    }
    if (FindProperty(word)) return PropertyLine(t, 0);
    Fail("unknown word " + Quoted(word) +
         " (expected anim, bone, slot, event, move, turn, scale, show, colour, alpha, curve or events)");
  }

  void DefineCurve(const std::vector<std::string>& t) {
    double p[4];
    if (t.size() != 6 || !ParseNumber(t[2], p[0]) || !ParseNumber(t[3], p[1]) || !ParseNumber(t[4], p[2]) ||
        !ParseNumber(t[5], p[3]))
      Fail("a curve is written 'curve NAME X1 Y1 X2 Y2'");
    // Curve tries the built-in names first, so a user's curve of the same name could never be
    // reached. The cubic-bezier prefix is refused to keep that notation free.
    if (Builtin(t[1]) || t[1].rfind("cubic-bezier", 0) == 0) Fail("curve " + Quoted(t[1]) + " is a built-in curve");
    if (curves_.count(t[1])) Fail("curve " + Quoted(t[1]) + " is defined twice");
    curves_[t[1]] = Bezier(p);
  }

  // With X1 and X2 in 0..1 time never runs backwards along the curve. Y1 and Y2 are free, so a
  // value may overshoot its key.
  CurveSpec Bezier(const double p[4]) const {
    if (p[0] < 0 || p[0] > 1 || p[2] < 0 || p[2] > 1) Fail("a curve's X1 and X2 must lie in 0..1");
    CurveSpec c;
    c.kind = CurveSpec::Kind::Bezier;
    std::copy(p, p + 4, c.p);
    return c;
  }

  static std::optional<CurveSpec> Builtin(const std::string& name) {
    struct Named {
      const char* name;
      double p[4];
    };
    static const Named kEases[] = {{"ease", {0.25, 0.1, 0.25, 1}},
                                   {"ease-in", {0.42, 0, 1, 1}},
                                   {"ease-out", {0, 0, 0.58, 1}},
                                   {"ease-in-out", {0.42, 0, 0.58, 1}}};
    CurveSpec c;
    if (name == "linear") return c;
    if (name == "stepped") {
      c.kind = CurveSpec::Kind::Stepped;
      return c;
    }
    for (const Named& e : kEases)
      if (name == e.name) {
        c.kind = CurveSpec::Kind::Bezier;
        std::copy(e.p, e.p + 4, c.p);
        return c;
      }
    return std::nullopt;
  }

  // Resolves the token at once, so a named curve must be defined above the line that uses it. The
  // key gets a copy of the numbers.
  CurveSpec Curve(const std::string& token) const {
    if (auto c = Builtin(token)) return *c;
    if (auto it = curves_.find(token); it != curves_.end()) return it->second;
    const std::string fn = "cubic-bezier(";
    // The prefix ends in '(' and the token must end in ')', so the token is at least one character
    // longer than the prefix and the length given to substr cannot go below zero.
    if (token.rfind(fn, 0) == 0 && token.back() == ')') {
      std::vector<double> n;
      std::istringstream in(token.substr(fn.size(), token.size() - fn.size() - 1));
      for (std::string part; std::getline(in, part, ',');) {
        double v = 0;
        if (!ParseNumber(part, v)) Fail("bad number " + Quoted(part) + " in " + token);
        n.push_back(v);
      }
      if (n.size() != 4) Fail(token + " needs four numbers, cubic-bezier(X1,Y1,X2,Y2)");
      return Bezier(n.data());
    }
    Fail("unknown curve " + Quoted(token) +
         " (linear, stepped, ease, ease-in, ease-out, ease-in-out, cubic-bezier(X1,Y1,X2,Y2) or a name given by 'curve')");
  }

  // Several 'events' lines may follow each other, and their names add up. Once there is one, event
  // keys may use only declared names, so the list has to be complete before the first animation.
  void DeclareEvents(const std::vector<std::string>& t) {
    if (!anims_.empty()) Fail("declare the events before the first animation");
    if (t.size() < 2) Fail("'events' lists one or more event names");
    for (size_t i = 1; i < t.size(); ++i) {
      if (std::find(out_.events.begin(), out_.events.end(), t[i]) != out_.events.end())
        Fail("event " + Quoted(t[i]) + " is declared twice");
      out_.events.push_back(t[i]);
    }
    eventsDeclared_ = true;
  }

  void StartAnim(const std::vector<std::string>& t) {
    if (t.size() < 2) Fail("an animation is started with 'anim NAME [duration SECONDS] [loop]'");
    for (const Anim& a : anims_)
      if (a.name == t[1]) Fail("animation " + Quoted(t[1]) + " is defined twice (first on line " + std::to_string(a.line) + ")");
    Anim a;
    a.name = t[1];
    a.line = line_;
    for (size_t i = 2; i < t.size(); ++i) {
      if (t[i] == "loop") {
        a.loop = true;
      } else if (t[i] == "duration") {
        double d = 0;
        if (i + 1 >= t.size() || !ParseNumber(t[i + 1], d) || d < 0)
          Fail("'duration' needs a number of seconds, not negative");
        a.duration = d;
        ++i;
      } else {
        Fail("unknown animation option " + Quoted(t[i]) + " (duration SECONDS, loop)");
      }
    }
    anims_.push_back(std::move(a));
    anim_ = &anims_.back();
    // A new animation starts without a bone or slot; otherwise its first property line would land
    // on a target of the animation before.
    target_ = nullptr;
  }

  // Returning to a bone or slot named earlier in the animation picks up the same Target, so a
  // property keyed twice is found even when the lines are far apart. A bone and a slot may share a
  // name.
  void StartTarget(const std::vector<std::string>& t) {
    const bool bone = t[0] == "bone";
    if (t.size() < 2) Fail("'" + t[0] + "' needs the name of a " + t[0]);
    const int index = bone ? sk_.FindBone(t[1]) : sk_.FindSlot(t[1]);
    if (index < 0) Fail("animation " + Quoted(anim_->name) + " keys unknown " + t[0] + " " + Quoted(t[1]));
    auto it = std::find_if(anim_->targets.begin(), anim_->targets.end(),
                           [&](const Target& x) { return x.bone == bone && x.name == t[1]; });
    if (it == anim_->targets.end()) {
      anim_->targets.push_back({bone, t[1], index, {}});
      it = anim_->targets.end() - 1;
    }
    target_ = &*it;
    if (t.size() > 2) PropertyLine(t, 2);
  }

  // Reads from t[at] on: 0 for a line that starts with the property, 2 when it follows 'bone
  // NAME'. In 'bone arm turn ease-in-out @0 0' the word is t[2], the line's curve t[3], and the
  // keys start at t[4].
  void PropertyLine(const std::vector<std::string>& t, size_t at) {
    const PropertyInfo* p = FindProperty(t[at]);
    if (!p) Fail("unknown property " + Quoted(t[at]) + " (a bone has move, turn, scale; a slot has show, colour, alpha)");
    if (!target_) Fail(Quoted(t[at]) + " needs a bone or slot first ('bone NAME' or 'slot NAME')");
    if (p->bone != target_->bone)
      Fail(Quoted(t[at]) + " keys a " + (p->bone ? "bone" : "slot") + ", but " + Where() + " is a " +
           (target_->bone ? "bone" : "slot"));
    for (const Timeline& other : target_->timelines) {
      // Colour and alpha both become the rig's "color" timeline, so with both on one slot the
      // second would replace the first in the JSON.
      const bool colourPair = (other.property == Property::Colour && p->property == Property::Alpha) ||
                              (other.property == Property::Alpha && p->property == Property::Colour);
      if (other.property == p->property)
        Fail(Where() + " keys " + t[at] + " twice (first on line " + std::to_string(other.line) + ")");
      if (colourPair) Fail(Where() + " keys both colour and alpha; use colour with RRGGBBAA for both");
    }
    Timeline tl;
    tl.property = p->property;
    tl.word = t[at];
    tl.line = line_;
    size_t i = at + 1;
    if (i < t.size() && t[i][0] != '@') {
      if (p->property == Property::Show) Fail("attachment keys take no curve");
      tl.lineCurve = Curve(t[i]);
      ++i;
    }
    target_->timelines.push_back(std::move(tl));
    timeline_ = &target_->timelines.back();
    continues_ = true;
    Keys(*timeline_, t, i);  // the keys may also follow on lines of their own
  }

  double Time(const std::string& token) const {
    double v = 0;
    if (token.size() < 2 || token[0] != '@' || !ParseNumber(token.substr(1), v))
      Fail("expected a key time like @0.25, found " + Quoted(token));
    if (v < 0) Fail("key time " + token + " is negative");
    return v;
  }

  // Each round takes a time, a value and perhaps a curve. '@0 0 @0.3 -40 pop @0.8 0' gives three
  // keys: after -40 the token 'pop' does not start with '@', so it is the curve of the key at 0.3.
  void Keys(Timeline& tl, const std::vector<std::string>& t, size_t i) {
    while (i < t.size()) {
      Key k;
      const std::string at = t[i];
      k.time = Time(at);
      if (++i >= t.size() || t[i][0] == '@') Fail("key " + at + " of " + tl.word + " has no value");
      Value(tl, t[i], k);
      ++i;
      if (i < t.size() && t[i][0] != '@') {
        if (tl.property == Property::Show) Fail("attachment keys take no curve (found " + Quoted(t[i]) + ")");
        k.curve = Curve(t[i]);
        ++i;
      }
      // Equal times pass. The check also spans lines, since continued keys go into the same
      // timeline.
      if (!tl.keys.empty() && k.time < tl.keys.back().time)
        Fail(Where() + " " + tl.word + ": key " + at + " comes after @" + Num(tl.keys.back().time) +
             " (times must not decrease)");
      tl.keys.push_back(std::move(k));
    }
  }

  // Fills the key from one token in the form its property wants. A scale of '2' sets x and y to 2,
  // '2,1' sets them apart, and a move always needs both numbers.
  void Value(const Timeline& tl, const std::string& v, Key& k) const {
    auto pair = [&](bool allowOne, const char* shape) {
      const size_t comma = v.find(',');
      if (comma == std::string::npos) {
        if (!allowOne || !ParseNumber(v, k.x)) Fail(tl.word + " value " + Quoted(v) + " must be " + shape);
        k.y = k.x;
        return;
      }
      if (!ParseNumber(v.substr(0, comma), k.x) || !ParseNumber(v.substr(comma + 1), k.y))
        Fail(tl.word + " value " + Quoted(v) + " must be " + shape);
    };
    switch (tl.property) {
      case Property::Move: return pair(false, "X,Y (no spaces)");
      case Property::Scale: return pair(true, "S or SX,SY (no spaces)");
      case Property::Turn:
        if (!ParseNumber(v, k.x)) Fail("turn value " + Quoted(v) + " must be a number of degrees");
        return;
      case Property::Alpha:
        if (!ParseNumber(v, k.x) || k.x < 0 || k.x > 1) Fail("alpha value " + Quoted(v) + " must be a number in 0..1");
        return;
      case Property::Colour:
        if (!IsHexColour(v)) Fail("colour value " + Quoted(v) + " must be RRGGBB or RRGGBBAA (no #)");
        k.text = v;
        return;
      case Property::Show: {
        if (v == "none") {
          k.none = true;
          return;
        }
        // The current target is the timeline's own here, because any line that could change it
        // closes the timeline first.
        const SourceSlot& slot = sk_.slots[size_t(target_->index)];
        if (!slot.Find(v)) {
          std::string names;
          for (const SourceAttachment& a : slot.attachments) names += (names.empty() ? "" : ", ") + a.name;
          Fail("slot " + Quoted(slot.name) + " has no attachment " + Quoted(v) + " (it has " + names + "; or none)");
        }
        k.text = v;
        return;
      }
    }
  }

  // Times must not decrease over the whole animation, not just within a line: 'event @0.5 a'
  // followed by 'event @0.3 b' is refused.
  void EventKeys(const std::vector<std::string>& t, size_t i) {
    if (i >= t.size()) Fail("an event line is 'event @TIME NAME [@TIME NAME ...]'");
    while (i < t.size()) {
      const double time = Time(t[i]);
      if (++i >= t.size() || t[i][0] == '@') Fail("event key " + t[i - 1] + " has no event name");
      const std::string& name = t[i++];
      if (eventsDeclared_ && std::find(out_.events.begin(), out_.events.end(), name) == out_.events.end())
        Fail("event " + Quoted(name) + " is not declared by 'events'");
      if (!anim_->events.empty() && time < anim_->events.back().time)
        Fail("animation " + Quoted(anim_->name) + ": event key @" + Num(time) + " comes after @" +
             Num(anim_->events.back().time) + " (times must not decrease)");
      // Without an 'events' line the list builds itself, each name once, in the order of first
      // use.
      if (!eventsDeclared_ && std::find(out_.events.begin(), out_.events.end(), name) == out_.events.end())
        out_.events.push_back(name);
      anim_->events.push_back({time, name, line_});
    }
  }

  // Colour keys for an alpha line: the slot's setup tint with the keyed alpha.
  std::string AlphaColour(int slot, double alpha) const {
    // Only the first six digits of the setup colour are kept; its own alpha gives way to the keyed
    // one. With no setup colour, alpha 0.5 gives 127.5, rounded to 128, so "ffffff80". Value has
    // limited alpha to 0..1, so two digits are enough.
    const std::string& setup = sk_.slots[size_t(slot)].color;
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02x", int(std::lround(alpha * 255)));
    return (setup.empty() ? std::string("ffffff") : setup.substr(0, 6)) + buf;
  }

  Json KeyJson(const Timeline& tl, const Key& k, int slot) const {
    Json j;
    j["time"] = k.time;
    switch (tl.property) {
      case Property::Move:
      case Property::Scale:
        j["x"] = k.x;
        j["y"] = k.y;
        break;
      case Property::Turn: j["angle"] = k.x; break;
      case Property::Colour: j["color"] = k.text; break;
      case Property::Alpha: j["color"] = AlphaColour(slot, k.x); break;
      case Property::Show:
        j["name"] = k.none ? Json(nullptr) : Json(k.text);
        return j;
    }
    // The key's own curve wins over the line's. A linear result is left out, so 'linear' on a key
    // cancels the line's curve for that key.
    const std::optional<CurveSpec>& c = k.curve ? k.curve : tl.lineCurve;
    if (c && c->kind != CurveSpec::Kind::Linear) j["curve"] = c->ToJson();
    return j;
  }

  static const char* RigKey(Property p) {
    switch (p) {
      case Property::Move: return "translate";
      case Property::Turn: return "rotate";
      case Property::Scale: return "scale";
      case Property::Show: return "attachment";
      case Property::Colour:
      case Property::Alpha: return "color";
    }
    return "";
  }

  // Keys may follow on later lines, so only now can a timeline be known to be empty and the last
  // key time be final.
  void Finish() {
    for (const Anim& a : anims_) {
      Json anim = Json::object();
      double last = 0;
      for (const char* group : {"bones", "slots"}) {
        Json targets = Json::object();
        for (const Target& t : a.targets) {
          if (t.bone != (group[0] == 'b')) continue;
          Json& tj = targets[t.name];
          for (const Timeline& tl : t.timelines) {
            if (tl.keys.empty())
              FailAt(tl.line, "animation " + Quoted(a.name) + " " + (t.bone ? "bone " : "slot ") + Quoted(t.name) + " " +
                                  tl.word + " has no keys (@TIME VALUE)");
            Json keys = Json::array();
            for (const Key& k : tl.keys) {
              keys.push_back(KeyJson(tl, k, t.index));
              last = std::max(last, k.time);
            }
            tj[RigKey(tl.property)] = keys;
          }
        }
        if (!targets.empty()) anim[group] = targets;
      }
      if (!a.events.empty()) {
        Json events = Json::array();
        for (const EventKey& e : a.events) {
          events.push_back({{"time", e.time}, {"name", e.name}});
          last = std::max(last, e.time);
        }
        anim["events"] = events;
      }
      if (a.duration) {
        // The last time covers bones, slots and events together. A duration equal to it passes; a
        // longer one holds the final pose until the end.
        if (*a.duration < last)
          FailAt(a.line, "animation " + Quoted(a.name) + " has duration " + Num(*a.duration) +
                             ", shorter than its last key (@" + Num(last) + ")");
        anim["duration"] = *a.duration;
      }
      out_.animations[a.name] = anim;
      if (a.loop) out_.loops.push_back({a.name, a.line});
    }
  }

  const RigSkeleton& sk_;
  RigAnimations& out_;
  int line_ = 0;
  std::map<std::string, CurveSpec> curves_;
  bool eventsDeclared_ = false;
  std::deque<Anim> anims_;  // deques: the pointers below stay valid as they grow
  Anim* anim_ = nullptr;
  Target* target_ = nullptr;
  Timeline* timeline_ = nullptr;
  bool continues_ = false;
};

}  // namespace

// On a fault out may already hold event names but no complete result, so it should be used only
// when this returns true. The error is left untouched on success.
bool ReadRigAnim(const std::string& text, const std::string& file, const RigSkeleton& skeleton, RigAnimations& out,
                 std::string& error) {
  out = {};
  try {
    Parser(skeleton, out).Parse(text);
  } catch (const AnimFault& f) {
    error = file + ":" + std::to_string(f.line) + ": " + f.message;
    return false;
  }
  return true;
}

}  // namespace rhtool::rig
