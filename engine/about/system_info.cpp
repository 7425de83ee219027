// Gathers what the system reports about the machine and has it described.
#include "system_info.h"

#include <windows.h>

#include <cstring>

namespace zova {

SystemTexts systemInfo;

namespace {

// The 32-bit call's record, whose length field must say 32.
static_assert(sizeof(MEMORYSTATUS) == 32, "MEMORYSTATUS is 32 bytes");

// The 64-bit call counts memory beyond 4 GB, which the 32-bit call cannot
// hold; the 32-bit call stays as the fallback.
uint64_t TotalPhysicalBytes() {
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) return status.ullTotalPhys;
    MEMORYSTATUS old = {};
    old.dwLength = sizeof old;
    GlobalMemoryStatus(&old);
    return old.dwTotalPhys;
}

void ConvertVendor(const char* vendor, wchar_t (&name)[13]) {
    const int length = int(strnlen(vendor, 12));
    const int written =
        length ? MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, vendor, length, name, 12) : 0;
    name[written > 0 ? written : 0] = L'\0';
}

}  // namespace

void GatherSystemInfo() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    SystemFacts facts = {};
    facts.architecture = info.wProcessorArchitecture;
    facts.level = info.wProcessorLevel;
    facts.revision = info.wProcessorRevision;
    facts.processors = LimitProcessorCount(info.dwNumberOfProcessors);
    facts.id = ProcessorId;
    facts.cmov = (ProcessorId.features & kFeatureCmov) ? 1 : 0;
    facts.mmx = (ProcessorId.features & kFeatureMmx) ? 1 : 0;
    ConvertVendor(ProcessorId.vendor, facts.vendorName);
    facts.totalPhysicalBytes = TotalPhysicalBytes();
    DescribeSystem(facts, systemInfo);
}

}  // namespace zova
