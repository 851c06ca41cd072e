/*
 * Reads one rig drawing (SVG text) into a skeleton of bones, slots and attachments, and cuts a
 * separate SVG picture out of it for each attachment that is drawn rather than linked. libxml2
 * parses the text, then a Reader indexes ids and style sheets and walks the tree, carrying along
 * the transform to document space and the current bone. Group names such as 'bone:', 'slot:' and
 * 'att:' steer that walk, and each bone's frame is stored before its contents are read, because
 * attachments are placed relative to it. Drawn attachments are rewritten by SvgWriter and rendered
 * once to find the pixels they cover. A fault in the drawing is thrown as SvgFault and comes back
 * from ReadRigSvg as one error line.
 */
#include "lib/rig/RigSvg.h"

#include <librsvg/rsvg.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "lib/atlas/AtlasBuild.h"
#include "lib/rig/SvgGeometry.h"

namespace rhtool::rig {

namespace fs = std::filesystem;

// Returns null when the slot has no attachment of that name. The pointer goes into the attachments
// vector, so it dies when that vector grows.
const SourceAttachment* SourceSlot::Find(const std::string& attachmentName) const {
  for (const SourceAttachment& a : attachments)
    if (a.name == attachmentName) return &a;
  return nullptr;
}

// Returns the index into `bones`, or -1. Indices found while the drawing is being read change once
// OrderBonesAsTree has run.
int RigSkeleton::FindBone(const std::string& boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return int(i);
  return -1;
}

int RigSkeleton::FindSlot(const std::string& slotName) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return int(i);
  return -1;
}

namespace {

constexpr const char* kSvgNs = "http://www.w3.org/2000/svg";
constexpr const char* kXlinkNs = "http://www.w3.org/1999/xlink";
constexpr const char* kXmlNs = "http://www.w3.org/XML/1998/namespace";
constexpr const char* kInkscapeNs = "http://www.inkscape.org/namespaces/inkscape";
constexpr double kArtPixelsPerUnit = atlas::kPixelsPerUnit;
// Longest side in pixels that still leaves the atlas padding free on both sides of a page.
constexpr int kMaxPictureSide = atlas::kMaxPageSide - 2 * atlas::kPadding;
// Transparent pixels kept around a picture's drawing so its edge filters to nothing.
constexpr int kPictureMargin = 1;

// Carries a finished error line from Reader::Fail, however deep in the walk, to the catch in
// ReadRigSvg.
struct SvgFault {
  std::string message;
};

const char* C(const xmlChar* s) { return reinterpret_cast<const char*>(s); }
const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// The namespace decides, not the prefix, so <svg:g> counts and a <g> without the SVG namespace
// does not. Null is allowed and gives false.
bool IsSvgElement(const xmlNode* n) {
  return n && n->type == XML_ELEMENT_NODE && n->ns && n->ns->href && std::string(C(n->ns->href)) == kSvgNs;
}
std::string Local(const xmlNode* n) { return C(n->name); }

// A missing attribute and an empty one both give "", so callers that must tell them apart ask
// HasAttr first. libxml2 hands out a copy, which is freed here.
std::string Attr(const xmlNode* n, const char* name, const char* ns = nullptr) {
  xmlChar* v = ns ? xmlGetNsProp(n, X(name), X(ns)) : xmlGetNoNsProp(n, X(name));
  if (!v) return {};
  std::string s = C(v);
  xmlFree(v);
  return s;
}
bool HasAttr(const xmlNode* n, const char* name) { return xmlHasNsProp(n, X(name), nullptr) != nullptr; }

// The name an element goes by: its Inkscape label, else its id.
std::string NameOf(const xmlNode* n) {
  std::string label = Attr(n, "label", kInkscapeNs);
  return label.empty() ? Attr(n, "id") : label;
}

int Line(const xmlNode* n) { return int(xmlGetLineNo(n)); }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// "prop: value; prop: value" → pairs, in order.
std::vector<std::pair<std::string, std::string>> StyleDeclarations(const std::string& style) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t start = 0;
  // Each round takes the text up to the next ';' or the end. "fill:red; display:none" gives (fill,
  // red) and (display, none); a piece without a colon, such as the empty one after a last ';', is
  // dropped.
  while (start <= style.size()) {
    size_t end = style.find(';', start);
    if (end == std::string::npos) end = style.size();
    const std::string decl = style.substr(start, end - start);
    const size_t colon = decl.find(':');
    // Splits at the first colon, so later colons stay part of the value.
    if (colon != std::string::npos) out.emplace_back(Trim(decl.substr(0, colon)), Trim(decl.substr(colon + 1)));
    start = end + 1;
  }
  return out;
}

// Hidden in the editor: display none or visibility hidden, as an attribute or in the style.
bool Hidden(const xmlNode* n) {
  if (Attr(n, "display") == "none" || Attr(n, "visibility") == "hidden") return true;
  for (const auto& [k, v] : StyleDeclarations(Attr(n, "style")))
    if ((k == "display" && v == "none") || (k == "visibility" && v == "hidden")) return true;
  return false;
}

// Searching backwards from position 0 can match at the very start and nowhere else.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Elements that hold no drawing of their own; skipped wherever the rig is walked.
bool IsNonDrawing(const xmlNode* n) {
  static const std::set<std::string> kinds{"defs", "metadata", "title", "desc", "style", "script"};
  return kinds.count(Local(n)) > 0;
}

std::string Num(double v) {
  char buf[32];
  // Values within 1e-9 of zero are rounding noise from matrix products and are written as 0, so
  // -1e-12 comes out as "0" and not "-1e-12".
  std::snprintf(buf, sizeof buf, "%.12g", std::fabs(v) < 1e-9 ? 0.0 : v);
  return buf;
}

// Quotes need escaping inside attribute values alone; in element text they pass through unchanged.
void AppendEscaped(std::string& out, const std::string& s, bool attribute) {
  for (char ch : s) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (attribute) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default: out += ch;
    }
  }
}

// Writes SVG elements back out as plain SVG: editor attributes and foreign elements are left
// behind, links keep the xlink prefix.
class SvgWriter {
 public:
  explicit SvgWriter(std::string& out) : out_(out) {}

  // `reveal` drops the element's own display/visibility so a hidden attachment still draws.
  void StartTag(const xmlNode* n, bool reveal, bool selfClose = false) {
    out_ += "<" + Local(n);
    for (const xmlAttr* a = n->properties; a; a = a->next) {
      std::string name = C(a->name);
      // The parser has split prefixes off the names, so they are put back here for the two
      // namespaces that are kept. PictureText declares xlink on the new root, and the xml prefix
      // needs no declaration.
      if (a->ns && a->ns->href) {
        const std::string ns = C(a->ns->href);
        if (ns == kXlinkNs) name = "xlink:" + name;
        else if (ns == kXmlNs) name = "xml:" + name;
        else continue;  // inkscape:, sodipodi: and the like
      } else if (reveal && (name == "display" || name == "visibility")) {
        continue;
      }
      // libxml2 returns the value with its entities already decoded, which is why it is escaped
      // again on the way out.
      xmlChar* raw = xmlNodeListGetString(n->doc, a->children, 1);
      std::string value = raw ? C(raw) : "";
      if (raw) xmlFree(raw);
      // Hiding can also sit in the style: "display:none;fill:red" becomes "fill:red", and a style
      // left with nothing is not written at all.
      if (reveal && name == "style") {
        std::string kept;
        for (const auto& [k, v] : StyleDeclarations(value))
          if (k != "display" && k != "visibility") kept += (kept.empty() ? "" : ";") + k + ":" + v;
        if (kept.empty()) continue;
        value = kept;
      }
      out_ += " " + name + "=\"";
      AppendEscaped(out_, value, true);
      out_ += "\"";
    }
    out_ += selfClose ? "/>" : ">";
  }
  void EndTag(const xmlNode* n) { out_ += "</" + Local(n) + ">"; }

  // `reveal` stops at this element. Children are written with false, so a part the artist hid
  // inside an attachment stays hidden in its picture.
  void Element(const xmlNode* n, bool reveal) {
    const std::vector<const xmlNode*> children = Children(n);
    StartTag(n, reveal, children.empty());
    if (children.empty()) return;
    for (const xmlNode* c : children) {
      if (c->type == XML_ELEMENT_NODE) Element(c, false);
      else AppendEscaped(out_, C(c->content), false);
    }
    EndTag(n);
  }

  // The children worth writing: SVG elements and text.
  static std::vector<const xmlNode*> Children(const xmlNode* n) {
    // Comments, processing instructions and editor elements fall out here, so an element holding
    // nothing else is written as a self-closed tag.
    std::vector<const xmlNode*> out;
    for (const xmlNode* c = n->children; c; c = c->next)
      if (IsSvgElement(c) || ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content))
        out.push_back(c);
    return out;
  }

 private:
  // The caller's string, which must outlive the writer. MakePicture also appends to it directly
  // between calls, so nothing may be buffered here.
  std::string& out_;
};

// An element counts as within itself.
bool IsWithin(const xmlNode* n, const xmlNode* root) {
  for (; n; n = n->parent)
    if (n == root) return true;
  return false;
}

// Ids an element refers to: url(#id) in any attribute and "#id" links.
void CollectReferences(const xmlNode* n, bool deep, std::vector<std::string>& out) {
  // Matches url(#a), url('#a') and url("#a"), and captures the bare id.
  static const std::regex url(R"(url\(\s*['"]?#([^)'"\s]+)['"]?\s*\))");
  for (const xmlAttr* a = n->properties; a; a = a->next) {
    xmlChar* raw = xmlNodeListGetString(n->doc, a->children, 1);
    const std::string value = raw ? C(raw) : "";
    if (raw) xmlFree(raw);
    for (auto it = std::sregex_iterator(value.begin(), value.end(), url); it != std::sregex_iterator(); ++it)
      out.push_back((*it)[1]);
    // The name is compared without its namespace, so plain href and xlink:href are both found.
    // Links to other files do not start with '#' and are passed over.
    if (std::string(C(a->name)) == "href" && StartsWith(value, "#")) out.push_back(value.substr(1));
  }
  // Shallow mode is for the groups around an attachment: their own attributes matter, but their
  // other children are not part of the picture.
  if (deep)
    for (const xmlNode* c = n->children; c; c = c->next)
      if (IsSvgElement(c)) CollectReferences(c, true, out);
}

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels of picture space; x1, y1 past the last one
};

// `size` and `extra` are pasted in as ready attribute text, so the caller escapes them, and a
// non-empty `extra` must bring its own leading space.
std::string PictureText(const std::string& viewBox, const std::string& size, const std::string& extra,
                        const std::string& defs, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " + size +
         " viewBox=\"" + viewBox + "\"" + extra + ">\n" + (defs.empty() ? "" : "<defs>" + defs + "</defs>\n") + body +
         "\n</svg>\n";
}

// The pixels a drawing covers. librsvg's bounding box is only a first guess (it leaves clips
// out and may take in the origin), so the guessed area is drawn and its alpha scanned.
// Returns "" or why there is no usable picture.
std::string InkPixels(const std::string& defs, const std::string& body, double pixelsPerSvgUnit, PixelBox& out) {
  auto drawing = [&](const RsvgRectangle& box, const std::string& sizeAndSettings) {
    return PictureText(Num(box.x) + " " + Num(box.y) + " " + Num(box.width) + " " + Num(box.height), sizeAndSettings,
                       "", defs, "<g id=\"rh-measure\">" + body + "</g>");
  };
  // A 1x1 viewBox in a 1x1 viewport makes one viewport unit equal one SVG unit, so the box librsvg
  // reports can be read directly in SVG units.
  const std::string probe = drawing({0, 0, 1, 1}, "width=\"1\" height=\"1\"");
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(probe.data()), probe.size(), &err);
  RsvgRectangle guess{}, logical{};
  const RsvgRectangle unit{0, 0, 1, 1};
  bool ok = h && rsvg_handle_get_geometry_for_layer(h, "#rh-measure", &unit, &guess, &logical, &err);
  // The message is copied before the error is freed. Both objects are released ahead of the first
  // return, so no path leaks them.
  std::string why = err ? atlas::OneLineMessage(err->message) : "";
  if (err) g_error_free(err);
  if (h) g_object_unref(h);
  if (!ok) return "cannot be drawn: " + why;
  // One positive side is enough to go on; the scan below has the last word on whether anything
  // shows.
  if (!(guess.width > 0 || guess.height > 0)) return "draws nothing";
  constexpr int kSlack = 4;  // pixels around the guess, for antialiasing
  // Rounds outwards to whole pixels and then adds the slack. With x 2.5, width 10 and 2 pixels per
  // unit, the start is 5 - 4 = 1 and the width is 25 + 4 - 1 = 28.
  const int gx0 = int(std::floor(guess.x * pixelsPerSvgUnit)) - kSlack;
  const int gy0 = int(std::floor(guess.y * pixelsPerSvgUnit)) - kSlack;
  const int gw = int(std::ceil((guess.x + guess.width) * pixelsPerSvgUnit)) + kSlack - gx0;
  const int gh = int(std::ceil((guess.y + guess.height) * pixelsPerSvgUnit)) + kSlack - gy0;
  // Looser than the real picture limit, because the guess may be far larger than the ink. It keeps
  // the trial image bounded, and MakePicture checks the measured size.
  if (gw > 4 * kMaxPictureSide || gh > 4 * kMaxPictureSide)
    return "spreads over " + std::to_string(gw) + "x" + std::to_string(gh) + " pixels, more than an atlas page holds";

  // Drawn as the atlas step will draw it, at 128 pixels per world unit.
  const std::string ppu = pixelsPerSvgUnit == 1 ? "" : " data-ppu=\"" + Num(kArtPixelsPerUnit / pixelsPerSvgUnit) + "\"";
  const std::string text = drawing({gx0 / pixelsPerSvgUnit, gy0 / pixelsPerSvgUnit, gw / pixelsPerSvgUnit,
                                    gh / pixelsPerSvgUnit},
                                   "width=\"" + std::to_string(gw) + "\" height=\"" + std::to_string(gh) + "\"" + ppu);
  atlas::RasterSprite raster;
  if (!atlas::RasterizeSvg(text, raster, why, 4 * kMaxPictureSide)) return "cannot be drawn: " + why;
  // Starts as an inside-out box, so the first visible pixel sets all four sides: a lone pixel at
  // (5, 7) gives 5, 7, 6, 8. If x1 is still -1 after the scan, no pixel had any alpha.
  out = {raster.image.width, raster.image.height, -1, -1};
  for (int y = 0; y < raster.image.height; ++y)
    for (int x = 0; x < raster.image.width; ++x)
      if (raster.image.pixel(x, y)[3]) {
        out.x0 = std::min(out.x0, x);
        out.y0 = std::min(out.y0, y);
        out.x1 = std::max(out.x1, x + 1);
        out.y1 = std::max(out.y1, y + 1);
      }
  if (out.x1 < 0) return "draws nothing";
  // The scan counted from the corner of the guessed area, so that corner is added to get back to
  // picture space, where 0 0 is the bone's pivot.
  out = {out.x0 + gx0, out.y0 + gy0, out.x1 + gx0, out.y1 + gy0};
  return "";
}

// Reads one document and is then thrown away. The skeleton is filled in as the walk goes, so after
// a fault it holds just what was read up to there.
class Reader {
 public:
  Reader(const RigSvgOptions& options, RigSkeleton& out) : opt_(options), out_(out) {}

  // The order matters. The density is needed for each length the walk converts, and ids and styles
  // must be complete before it, since a drawing may refer to a gradient that is defined further
  // down. A null root, from an empty document, also ends in the first Fail.
  void Read(xmlNode* root) {
    if (!IsSvgElement(root) || Local(root) != "svg")
      Fail(root, "the root element must be <svg xmlns=\"http://www.w3.org/2000/svg\">");
    if (HasAttr(root, "data-ppu")) {
      if (!ParseLength(Attr(root, "data-ppu"), ppu_) || !(ppu_ > 0)) Fail(root, "data-ppu must be a positive number");
    }
    IndexIds(root);
    Visit(root, Affine{}, -1, false);
    if (out_.bones.empty()) Fail(root, "has no bones (groups named 'bone:NAME')");
    // Must come last. It renumbers the bones in the skeleton but leaves frames_ in order of
    // appearance, so reading a slot or bone after this would pick the wrong frame.
    OrderBonesAsTree();
  }

 private:
  // Bones come in the order they first appear, which a reopened bone group scatters; the
  // rig lists them as a tree instead: each bone followed by its children, depth first.
  void OrderBonesAsTree() {
    const int n = int(out_.bones.size());
    std::vector<int> order, newIndex(out_.bones.size());
    // Bones that appear as root, arm (under root), leg (under root), hand (under arm) are listed
    // as root, arm, hand, leg. Siblings keep their order of appearance.
    std::function<void(int)> visit = [&](int parent) {
      for (int i = 0; i < n; ++i)
        if (out_.bones[size_t(i)].parent == parent) {
          order.push_back(i);
          visit(i);
        }
    };
    visit(-1);
    // Inverts the list from "new place to old index" into "old index to new place". In the example
    // above hand moves from 3 to 2 and leg from 2 to 3.
    for (int k = 0; k < n; ++k) newIndex[size_t(order[size_t(k)])] = k;
    std::vector<SourceBone> bones;
    for (int i : order) {
      bones.push_back(out_.bones[size_t(i)]);
      if (bones.back().parent >= 0) bones.back().parent = newIndex[size_t(bones.back().parent)];
    }
    out_.bones = std::move(bones);
    // Slots follow their bone to its new index but are not reordered themselves, since their
    // sequence is the draw order. A slot has a bone by now, as Visit refuses one outside a bone
    // group.
    for (SourceSlot& s : out_.slots) s.bone = newIndex[size_t(s.bone)];
  }

  // Does not return, which callers rely on: code after a Fail may take the checked condition as
  // settled. Without a node the line is given as 0.
  [[noreturn]] void Fail(const xmlNode* n, const std::string& what) const {
    throw SvgFault{opt_.file + ":" + std::to_string(n ? Line(n) : 0) + ": " + (n ? Describe(n) + ": " : "") + what};
  }

  static std::string Describe(const xmlNode* n) {
    const std::string label = Attr(n, "label", kInkscapeNs), id = Attr(n, "id");
    std::string d = "<" + Local(n);
    if (!id.empty()) d += " id=\"" + id + "\"";
    if (!label.empty()) d += " label=\"" + label + "\"";
    return d + ">";
  }

  // Covers `n`, its following siblings and everything below them. When an id occurs twice the
  // first in document order wins, because emplace does not overwrite. The text of SVG <style>
  // elements is joined in the same order.
  void IndexIds(xmlNode* n) {
    for (xmlNode* c = n; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      const std::string id = Attr(c, "id");
      if (!id.empty()) ids_.emplace(id, c);
      if (Local(c) == "style" && IsSvgElement(c)) {
        xmlChar* text = xmlNodeGetContent(c);
        if (text) styles_ += C(text);
        xmlFree(text);
      }
      IndexIds(c->children);
    }
  }

  Affine TransformOf(const xmlNode* n) const {
    Affine m;
    std::string why;
    if (HasAttr(n, "transform") && !ParseTransform(Attr(n, "transform"), m, why)) Fail(n, why);
    return m;
  }

  // The fallback is for a missing attribute; one that is present but does not parse is a fault.
  double Length(const xmlNode* n, const char* attr, double fallback) const {
    if (!HasAttr(n, attr)) return fallback;
    double v = 0;
    if (!ParseLength(Attr(n, attr), v)) Fail(n, std::string(attr) + " must be a number (in px)");
    return v;
  }

  std::string NameAfter(const xmlNode* n, const std::string& full, const char* prefix) const {
    const std::string name = full.substr(std::string(prefix).size());
    if (name.empty()) Fail(n, std::string("'") + prefix + "' needs a name after it");
    if (std::any_of(name.begin(), name.end(), [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); }))
      Fail(n, "the name '" + name + "' has a space (animation files could not name it)");
    return name;
  }

  // The children of an element outside every slot: bones, slots, plain groups, pivots.
  void Visit(const xmlNode* container, const Affine& toDoc, int bone, bool boneGroup) {
    for (const xmlNode* c = container->children; c; c = c->next) {
      if (!IsSvgElement(c) || IsNonDrawing(c)) continue;
      const std::string name = NameOf(c);
      // The child's own transform is applied first and the parents' after it, so `m` takes the
      // child's coordinates to document space. The readers below get it with the element's
      // transform already included.
      const Affine m = toDoc * TransformOf(c);
      if (StartsWith(name, "bone:")) {
        ReadBone(c, m, bone, NameAfter(c, name, "bone:"));
      } else if (StartsWith(name, "slot:")) {
        if (bone < 0) Fail(c, "a slot must be inside a bone group");
        ReadSlot(c, m, bone, NameAfter(c, name, "slot:"));
      } else if (name == "pivot") {
        // Otherwise nothing is done here, as ReadBone and ReopenBone fetch the marker through
        // Pivot. A plain group clears `boneGroup`, so a marker nested one group deeper is refused
        // instead of being silently ignored.
        if (!boneGroup) Fail(c, "a pivot marker must be a direct child of a bone group");
      } else if (StartsWith(name, "att:")) {
        Fail(c, "an attachment must be a direct child of a slot group");
      } else if (Local(c) == "g") {
        Visit(c, m, bone, false);
      } else {
        Fail(c, "draws outside every slot: put drawings inside a group named 'slot:NAME'");
      }
    }
  }

  // The centre of the bone's pivot marker in document space; false when it has none.
  bool Pivot(const xmlNode* g, const Affine& toDoc, double& x, double& y) const {
    // The loop runs through all children after a match so that a second marker is reported.
    const xmlNode* marker = nullptr;
    for (const xmlNode* c = g->children; c; c = c->next) {
      if (!IsSvgElement(c) || NameOf(c) != "pivot") continue;
      if (marker) Fail(c, "bone has a second pivot marker (the first is on line " + std::to_string(Line(marker)) + ")");
      marker = c;
    }
    if (!marker) return false;
    const std::string kind = Local(marker);
    double cx = 0, cy = 0;
    if (kind == "circle" || kind == "ellipse") {
      cx = Length(marker, "cx", 0);
      cy = Length(marker, "cy", 0);
    } else if (kind == "rect") {
      // The centre of the box: x 10 and width 6 give 13.
      cx = Length(marker, "x", 0) + Length(marker, "width", 0) / 2;
      cy = Length(marker, "y", 0) + Length(marker, "height", 0) / 2;
    } else {
      Fail(marker, "a pivot marker must be a <circle>, <ellipse> or <rect>");
    }
    (toDoc * TransformOf(marker)).Apply(cx, cy, x, y);
    return true;
  }

  void ReadBone(const xmlNode* g, const Affine& toDoc, int parent, const std::string& name) {
    if (Local(g) != "g") Fail(g, "a bone must be a group <g>");
    // A known name is a further appearance of the same bone and adds no new entry.
    if (int again = out_.FindBone(name); again >= 0) return ReopenBone(g, toDoc, parent, again);
    double px = 0, py = 0;
    if (!Pivot(g, toDoc, px, py)) {
      // A child bone without a marker sits on its parent's pivot. A later top bone without one
      // sits on the rig's origin.
      if (parent >= 0) {
        px = frames_[size_t(parent)].e;
        py = frames_[size_t(parent)].f;
      } else if (haveOrigin_) {
        px = originX_;
        py = originY_;
      } else {
        Fail(g, "the first top bone needs a pivot marker (a circle named 'pivot'): it is the rig's origin");
      }
    }
    // The first top bone sets the origin, and top bones are measured from there, so that first
    // bone ends up at 0 0.
    if (parent < 0 && !haveOrigin_) {
      haveOrigin_ = true;
      originX_ = px;
      originY_ = py;
    }
    // The bone's space in the document: at its pivot, turned and scaled as its group is.
    const Affine frame = Affine::Translate(px, py) * toDoc.Linear();
    const Affine parentFrame = parent >= 0 ? frames_[size_t(parent)] : Affine::Translate(originX_, originY_);
    Affine inverse, local;
    if (!parentFrame.Invert(inverse)) Fail(g, "the parent bone is scaled to nothing");
    local = inverse * frame;
    // Into the rig's terms: world units and y up (the linear part flips both ways).
    RotationScale rs;
    // Turning y upwards negates b and c and leaves a and d alone. A quarter turn clockwise on
    // screen, a b c d = 0 1 -1 0, becomes 0 -1 1 0, the same turn seen with y up.
    if (!DecomposeLinear(local.a, -local.b, -local.c, local.d, rs))
      Fail(g, "the bone's transform skews or scales to nothing; only move, turn and scale a bone");
    SourceBone b;
    b.name = name;
    b.parent = parent;
    // A pivot 64 units right of and 32 below an unturned parent's, at 128 units per world unit,
    // gives x 0.5 and y -0.25.
    b.x = local.e / ppu_;
    b.y = -local.f / ppu_;
    b.rotation = rs.rotation;
    b.scaleX = rs.scaleX;
    b.scaleY = rs.scaleY;
    b.line = Line(g);
    out_.bones.push_back(b);
    // Bone and frame are added together so that one index serves both lists, and before the Visit
    // below, whose child bones and attachments look up this frame.
    frames_.push_back(frame);
    Visit(g, toDoc, int(out_.bones.size()) - 1, true);
  }

  // A bone's group may appear again later in the drawing, so that its slots can sit at
  // another place of the draw order. Every appearance must be the same bone.
  void ReopenBone(const xmlNode* g, const Affine& toDoc, int parent, int bone) {
    const SourceBone& first = out_.bones[size_t(bone)];
    const std::string where = " than on line " + std::to_string(first.line);
    // This also catches a bone group nested inside itself, since the bone would then be its own
    // parent.
    if (first.parent != parent)
      Fail(g, "bone '" + first.name + "' appears again under another parent" + where);
    const Affine& frame = frames_[size_t(bone)];
    const Affine linear = toDoc.Linear();
    // Grows with the size of the frame's terms, so rounding in a strongly scaled group is not
    // taken for a real difference.
    const double tolerance = 1e-6 * (1 + std::fabs(frame.a) + std::fabs(frame.b) + std::fabs(frame.c) + std::fabs(frame.d));
    if (std::fabs(linear.a - frame.a) > tolerance || std::fabs(linear.b - frame.b) > tolerance ||
        std::fabs(linear.c - frame.c) > tolerance || std::fabs(linear.d - frame.d) > tolerance)
      Fail(g, "bone '" + first.name + "' appears again turned or scaled otherwise" + where);
    double px = 0, py = 0;
    // The marker may be left out on later appearances. If present it must lie within 0.001 SVG
    // units of the first. The group's own translation may differ, as its drawings are placed
    // through their document transform.
    if (Pivot(g, toDoc, px, py) && std::hypot(px - frame.e, py - frame.f) > 1e-3)
      Fail(g, "bone '" + first.name + "' appears again with its pivot elsewhere" + where);
    // Child bones met in here can make the bone and frame lists grow, which leaves `first` and
    // `frame` dangling, so neither may be used after this call.
    Visit(g, toDoc, bone, true);
  }

  // Rig names inside a slot may only be its attachments, as direct children.
  void CheckSlotContent(const xmlNode* n, bool directChild) const {
    // Looks through the whole depth of the slot before anything is drawn. Misplaced rig names
    // would otherwise end up as plain artwork in a picture.
    for (const xmlNode* c = n->children; c; c = c->next) {
      if (!IsSvgElement(c)) continue;
      const std::string name = NameOf(c);
      if (StartsWith(name, "bone:") || StartsWith(name, "slot:") || name == "pivot")
        Fail(c, "is inside a slot; bones, slots and pivots cannot be");
      if (StartsWith(name, "att:") && !directChild) Fail(c, "an attachment must be a direct child of its slot group");
      CheckSlotContent(c, false);
    }
  }

  static std::vector<const xmlNode*> DrawingChildren(const xmlNode* n) {
    std::vector<const xmlNode*> out;
    for (const xmlNode* c = n->children; c; c = c->next)
      if (IsSvgElement(c) && !IsNonDrawing(c)) out.push_back(c);
    return out;
  }

  void ReadSlot(const xmlNode* el, const Affine& toDoc, int bone, const std::string& name) {
    if (int dup = out_.FindSlot(name); dup >= 0)
      Fail(el, "duplicate slot '" + name + "' (first on line " + std::to_string(out_.slots[size_t(dup)].line) + ")");
    SourceSlot slot;
    slot.name = name;
    slot.bone = bone;
    slot.line = Line(el);
    slot.color = Attr(el, "data-color");
    // Asks for the attribute itself, not for a non-empty value, so data-color="" is refused by the
    // length check, while a slot without the attribute keeps an empty colour.
    if (HasAttr(el, "data-color")) {
      const bool hex = std::all_of(slot.color.begin(), slot.color.end(),
                                   [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
      if (!hex || (slot.color.size() != 6 && slot.color.size() != 8))
        Fail(el, "data-color must be RRGGBB or RRGGBBAA (no #)");
    }
    // A hidden slot still has all its attachments built; it just starts with none shown, so
    // slot.attachment stays empty. The same holds when each of its attachments is hidden.
    const bool slotHidden = Hidden(el);
    CheckSlotContent(el, true);
    std::vector<const xmlNode*> shown;
    // Adds one attachment to the slot. The visible one becomes the attachment of the setup pose,
    // and a second visible one is a fault, since the choice would be unclear.
    auto add = [&](const xmlNode* a, const Affine& m, const std::string& attName, bool visible) {
      if (slot.Find(attName)) Fail(a, "slot '" + name + "' already has an attachment '" + attName + "'");
      slot.attachments.push_back(ReadAttachment(a, m, bone, name, attName));
      if (visible) {
        if (!shown.empty())
          Fail(a, "slot '" + name + "' shows two attachments ('" + slot.attachment + "' and '" + attName +
                      "'); hide all but the one of the setup pose");
        shown.push_back(a);
        slot.attachment = attName;
      }
    };
    // A slot need not be a group: a single <path> named 'slot:NAME' has no children to look at and
    // becomes its own attachment.
    const std::vector<const xmlNode*> children = Local(el) == "g" ? DrawingChildren(el) : std::vector<const xmlNode*>{};
    const bool named = std::any_of(children.begin(), children.end(), [](const xmlNode* c) {
      return StartsWith(NameOf(c), "att:");
    });
    if (named) {
      for (const xmlNode* c : children) {
        const std::string cname = NameOf(c);
        if (!StartsWith(cname, "att:"))
          Fail(c, "slot '" + name + "' has named attachments, so everything in it must be one (name it 'att:NAME')");
        add(c, toDoc * TransformOf(c), NameAfter(c, cname, "att:"), !slotHidden && !Hidden(c));
      }
    } else {
      if (Local(el) == "g" && children.empty()) Fail(el, "slot '" + name + "' draws nothing");
      add(el, toDoc, name, !slotHidden);
    }
    out_.slots.push_back(std::move(slot));
  }

  // The drawing of one attachment: the element itself, or the contents of a group.
  static std::vector<const xmlNode*> ContentOf(const xmlNode* a) {
    return Local(a) == "g" ? DrawingChildren(a) : std::vector<const xmlNode*>{a};
  }

  SourceAttachment ReadAttachment(const xmlNode* a, const Affine& toDoc, int bone, const std::string& slot,
                                  const std::string& name) {
    SourceAttachment att;
    att.name = name;
    att.line = Line(a);
    const std::vector<const xmlNode*> content = ContentOf(a);
    // A group holding nothing but one <image> counts as the image itself, so a link may be wrapped
    // in a named attachment group.
    if (content.size() == 1 && Local(content[0]) == "image") {
      const xmlNode* img = content[0];
      ReadImage(img, content[0] == a ? toDoc : toDoc * TransformOf(img), bone, att);
      return att;
    }
    std::function<void(const xmlNode*)> noImages = [&](const xmlNode* n) {
      if (IsSvgElement(n) && Local(n) == "image")
        Fail(n, "an <image> of existing art must be an attachment on its own, not part of a drawing");
      for (const xmlNode* c = n->children; c; c = c->next) noImages(c);
    };
    noImages(a);
    // An attachment named like its slot gets the short form "<rig>/<slot>"; others add their own
    // name, as in "rescue-ball/eyes/eyes-sad".
    att.sprite = opt_.rigName + "/" + slot + (name == slot ? "" : "/" + name);
    MakePicture(a, bone, att);
    return att;
  }

  // Existing art placed by an <image> whose link names an SVG under the art folder.
  void ReadImage(const xmlNode* img, const Affine& toDoc, int bone, SourceAttachment& att) const {
    std::string href = Attr(img, "href");
    if (href.empty()) href = Attr(img, "href", kXlinkNs);
    if (href.empty()) Fail(img, "the <image> has no href");
    const double x = Length(img, "x", 0), y = Length(img, "y", 0);
    const double w = Length(img, "width", 0), h = Length(img, "height", 0);
    if (!(w > 0 && h > 0)) Fail(img, "the <image> needs a positive width and height");
    std::error_code ec;
    // The link is taken relative to the folder of the rig's SVG. Both paths are resolved before
    // they are compared, so ".." steps inside the link do not confuse the test.
    const fs::path target = fs::weakly_canonical(fs::path(opt_.file).parent_path() / href, ec);
    const fs::path art = fs::weakly_canonical(opt_.artDir, ec);
    const fs::path rel = target.lexically_relative(art);
    // A relative path that begins with ".." leaves the art folder, and an empty one means that no
    // relative path exists between the two.
    if (ec || rel.empty() || *rel.begin() == ".." || rel.extension() != ".svg")
      Fail(img, "the <image> must link to an SVG under " + opt_.artDir.string() + " (it links to \"" + href + "\")");
    if (!fs::is_regular_file(target, ec)) Fail(img, "the <image> links to \"" + href + "\", which does not exist");
    fs::path sprite = rel;
    sprite.replace_extension();
    // The path below the art folder without its extension: rescue-ball/eyes.svg gives
    // "rescue-ball/eyes", while a file directly in the folder, such as star.svg, gives
    // "common/star".
    att.sprite = std::distance(rel.begin(), rel.end()) > 1 ? sprite.generic_string() : "common/" + sprite.generic_string();
    // The unit quad of the rig (y up) onto the image's rectangle, then into the bone's space.
    Affine toBone;
    if (!frames_[size_t(bone)].Invert(toBone)) Fail(img, "its bone is scaled to nothing");
    // Read from right to left: stretch the unit quad to w by h with y flipped, move it to the
    // image's centre, go to the document, then into the bone. The quad's top edge at y 0.5 lands
    // on y + h/2 - h/2, the image's top.
    const Affine q = toBone * toDoc * Affine::Translate(x + w / 2, y + h / 2) * Affine::Scale(w, -h);
    const double width = w / ppu_, height = h / ppu_;
    RotationScale rs;
    // Dividing by the size takes the stretch back out, leaving the turn and scale that transforms
    // add. For an untransformed image 64 wide at 128 units per world unit, a is 64 / 128 / 0.5 =
    // 1.
    if (!DecomposeLinear(q.a / ppu_ / width, -q.b / ppu_ / width, q.c / ppu_ / height, -q.d / ppu_ / height, rs))
      Fail(img, "the <image> is skewed or scaled to nothing in its bone's space; only move, turn and scale it");
    att.x = q.e / ppu_;
    att.y = -q.f / ppu_;
    att.width = width;
    att.height = height;
    att.rotation = rs.rotation;
    att.scaleX = rs.scaleX;
    att.scaleY = rs.scaleY;
  }

  // The defs a picture needs: every element its drawing refers to, and what those refer to.
  std::string DefsFor(const std::vector<const xmlNode*>& chain, const xmlNode* a) const {
    std::vector<std::string> pending;
    for (const xmlNode* n : chain) CollectReferences(n, false, pending);
    CollectReferences(a, true, pending);
    std::set<std::string> done;
    std::string defs;
    SvgWriter w(defs);
    while (!pending.empty()) {
      const std::string id = pending.back();
      pending.pop_back();
      // An id is handled once, which also ends the loop when elements refer to each other in a
      // circle.
      if (!done.insert(id).second) continue;
      auto it = ids_.find(id);
      if (it == ids_.end()) Fail(a, "refers to #" + id + ", which the SVG does not have");
      // Targets inside the attachment are already written with its body, and a target that
      // encloses it cannot be copied without copying the attachment too.
      if (IsWithin(it->second, a) || IsWithin(a, it->second)) continue;
      w.Element(it->second, false);
      // References can chain, as when a gradient takes its stops from another one, so the copied
      // element's own links join the list.
      CollectReferences(it->second, true, pending);
    }
    // The style sheets go in whole, since their rules may apply to elements of this picture.
    if (!styles_.empty()) {
      defs += "<style>";
      AppendEscaped(defs, styles_, false);
      defs += "</style>";
    }
    return defs;
  }

  // Draws the attachment alone in its bone's space (SVG units, y down, the pivot at 0 0),
  // measures its ink and frames it in whole pixels.
  void MakePicture(const xmlNode* a, int bone, SourceAttachment& att) const {
    Affine toBone;
    if (!frames_[size_t(bone)].Invert(toBone)) Fail(a, "its bone is scaled to nothing");
    std::vector<const xmlNode*> chain;
    // Collects the enclosing groups from the outermost down to the parent, stopping short of the
    // root <svg>. Their opening tags are repeated so that inherited fill, opacity, clips and
    // transforms still act on the attachment.
    for (const xmlNode* p = a->parent; p && p->parent && p->parent->type == XML_ELEMENT_NODE; p = p->parent)
      chain.insert(chain.begin(), p);
    // The repeated groups bring the drawing to document space through their own transforms, and
    // this outer matrix then takes it into the bone's space.
    std::string body = "<g transform=\"matrix(" + Num(toBone.a) + " " + Num(toBone.b) + " " + Num(toBone.c) + " " +
                       Num(toBone.d) + " " + Num(toBone.e) + " " + Num(toBone.f) + ")\">";
    SvgWriter w(body);
    // Revealed like the attachment itself, because a hidden parent group would otherwise blank the
    // picture.
    for (const xmlNode* p : chain) w.StartTag(p, true);
    w.Element(a, true);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) w.EndTag(*it);
    body += "</g>";
    const std::string defs = DefsFor(chain, a);

    // Whole pixels at the art's density, around the pixels the drawing covers, with a
    // transparent margin.
    const double pixelsPerSvgUnit = kArtPixelsPerUnit / ppu_;
    PixelBox ink;
    if (std::string why = InkPixels(defs, body, pixelsPerSvgUnit, ink); !why.empty())
      Fail(a, "attachment '" + att.name + "' " + why);
    const double x0 = ink.x0 - kPictureMargin, y0 = ink.y0 - kPictureMargin;
    const double x1 = ink.x1 + kPictureMargin, y1 = ink.y1 + kPictureMargin;
    // Checked with the margin included, because the margin takes up room on the page as well.
    if (x1 - x0 > kMaxPictureSide || y1 - y0 > kMaxPictureSide)
      Fail(a, "attachment '" + att.name + "' is " + Num(x1 - x0) + "x" + Num(y1 - y0) +
                  " pixels, more than an atlas page holds (" + std::to_string(kMaxPictureSide) + ")");
    // Back to SVG units. At 2 pixels per unit, ink from 10 to 50 is framed from 9 to 51, so bx is
    // 4.5 and bw is 21.
    const double bx = x0 / pixelsPerSvgUnit, by = y0 / pixelsPerSvgUnit;
    const double bw = (x1 - x0) / pixelsPerSvgUnit, bh = (y1 - y0) / pixelsPerSvgUnit;
    const std::string extra = ppu_ == kArtPixelsPerUnit ? "" : " data-ppu=\"" + Num(ppu_) + "\"";
    att.pictureSvg = PictureText(Num(bx) + " " + Num(by) + " " + Num(bw) + " " + Num(bh),
                                 "width=\"" + Num(bw) + "\" height=\"" + Num(bh) + "\"", extra, defs, body);
    // The centre of the frame, measured from the pivot in world units with y up. Continuing the
    // numbers at 64 units per world unit, x is (4.5 + 10.5) / 64 = 0.234375 and the width is 21 /
    // 64 = 0.328125.
    att.x = (bx + bw / 2) / ppu_;
    att.y = -(by + bh / 2) / ppu_;
    att.width = bw / ppu_;
    att.height = bh / ppu_;
  }

  const RigSvgOptions& opt_;
  RigSkeleton& out_;
  // SVG units per world unit, taken from data-ppu on the root. Without that attribute one SVG unit
  // is one pixel of the art.
  double ppu_ = kArtPixelsPerUnit;
  std::vector<Affine> frames_;  // per bone: bone space (SVG units, y down) → document
  // False until the first top bone is read. After that originX_ and originY_ stay fixed.
  bool haveOrigin_ = false;
  double originX_ = 0, originY_ = 0;
  std::map<std::string, const xmlNode*> ids_;
  std::string styles_;
};

}  // namespace

// `out` is cleared first and may be partly filled when this returns false, so it should be used on
// success alone.
bool ReadRigSvg(const std::string& svgText, const RigSvgOptions& options, RigSkeleton& out, std::string& error) {
  out = {};
  out.name = options.rigName;
  // The first fault libxml2 meets is the one to show; later ones are often its echoes.
  struct FirstFault {
    bool seen = false;
    int line = 0;
    std::string message;
  } first;
  xmlSetStructuredErrorFunc(&first, [](void* user, xmlErrorPtr e) {
    auto* f = static_cast<FirstFault*>(user);
    // Warnings are let through; errors of any higher level count as a fault.
    if (f->seen || !e || e->level < XML_ERR_ERROR) return;
    *f = {true, e->line, e->message ? Trim(e->message) : "unreadable"};
  });
  // NONET keeps the parser from fetching anything over the network. BIG_LINES keeps line numbers
  // correct beyond 65535, so faults in long drawings still point to the right place.
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
      xmlReadMemory(svgText.data(), int(svgText.size()), options.file.c_str(), nullptr,
                    XML_PARSE_NONET | XML_PARSE_BIG_LINES), xmlFreeDoc);
  // The handler holds a pointer to the local `first`, so it must be removed before this function
  // returns. Doing it here also keeps later libxml2 messages out of the record.
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  // libxml2 still returns a document for some errors, such as an undeclared namespace prefix, so a
  // recorded fault is refused even when there is a tree.
  if (!doc || first.seen) {
    error = options.file + ":" + std::to_string(first.line) + ": not well-formed SVG: " +
            (first.seen ? first.message : std::string("unreadable"));
    return false;
  }
  try {
    Reader(options, out).Read(xmlDocGetRootElement(doc.get()));
  } catch (const SvgFault& f) {
    error = f.message;
    return false;
  }
  return true;
}

}  // namespace rhtool::rig
