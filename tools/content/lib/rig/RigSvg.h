#pragma once
// Reads the drawing of a rig source (docs/formats/rig-source.md): an SVG whose groups named
// "bone:NAME" are the bones (nested as the hierarchy, each with a "pivot" marker), whose
// groups named "slot:NAME" are the slots (in draw order) and whose "att:NAME" elements are a
// slot's attachments. Gives the setup pose in the rig format's terms (world units, y up,
// degrees counter-clockwise) and, for every drawn attachment, a stand-alone SVG picture of it
// in its bone's space for the atlas.
#include <filesystem>
#include <string>
#include <vector>

namespace rhtool::rig {

struct SourceBone {
  std::string name;
  int parent = -1;  // index of an earlier bone, or -1 for a top bone
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  int line = 0;  // where the bone's group starts in the SVG
};

// One attachment of a slot: a picture made from the drawing, or existing art named by an
// <image> of an SVG under the art folder.
struct SourceAttachment {
  std::string name;
  std::string sprite;      // "<rig>/<slot>" or "<rig>/<slot>/<attachment>", or the existing sprite
  std::string pictureSvg;  // the picture to rasterise; empty for existing art
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  int line = 0;
};

struct SourceSlot {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty: none
  std::string color;       // "RRGGBB" / "RRGGBBAA", or empty for white
  std::vector<SourceAttachment> attachments;
  int line = 0;

  const SourceAttachment* Find(const std::string& attachmentName) const;
};

struct RigSkeleton {
  std::string name;
  std::vector<SourceBone> bones;
  std::vector<SourceSlot> slots;  // draw order

  int FindBone(const std::string& boneName) const;  // -1 when absent
  int FindSlot(const std::string& slotName) const;
};

struct RigSvgOptions {
  std::string rigName;           // names the pictures' atlas
  std::string file;              // the SVG's path, for messages and for resolving <image> links
  std::filesystem::path artDir;  // the art folder that <image> links must point into
};

// Reads the SVG text. False with one `error` line ("<file>:<line>: ...") on a fault.
bool ReadRigSvg(const std::string& svgText, const RigSvgOptions& options, RigSkeleton& out, std::string& error);

}  // namespace rhtool::rig
