/*
 * Registers the mask component; the raycast walk tests its rectangle itself.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/scene/FieldIO.h"

namespace rh {

RH_REGISTER_COMPONENT(RectMask2D);

}  // namespace rh
