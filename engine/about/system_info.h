// The system information of this process: the processor and memory texts
// that the About window draws (infoHeading and infoBlock).
#pragma once

#include "system_description.h"

namespace zova {

// This process's texts. Every process that attaches the library describes
// the machine for itself, before any About window of it exists, and the
// texts are not written again.
extern SystemTexts systemInfo;

// Describes this machine into systemInfo from the system's processor
// information, ProcessorId (filled before, by DetectProcessor or
// IdentifyProcessor) and the total physical memory. The processor count and
// the CMOV and MMX lines come from the machine, not from the shared words,
// which the settings and the Advanced dialog may have changed.
void GatherSystemInfo();

}  // namespace zova
