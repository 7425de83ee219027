// ENTRYPOINT, through which the host does everything: show the About window,
// count, describe and query the transitions, edit their parameters and
// render their frames.
#include <windows.h>

#include <cstring>

#include "effect_table.h"
#include "host_callbacks.h"
#include "host_record.h"
#include "transition.h"
#include "zova32.h"

namespace zerivodur {

namespace {

HINSTANCE pluginInstance = nullptr;

// The thumbnail's pixels sit right after its 40-byte BITMAPINFOHEADER.
constexpr size_t kBitmapHeaderSize = 40;

const uint8_t* ThumbnailPixels(const Effect& effect) {
    if (effect.thumbnailId == 0) return nullptr;
    HRSRC found = FindResourceA(pluginInstance, MAKEINTRESOURCEA(effect.thumbnailId),
                                MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (found == nullptr) return nullptr;
    HGLOBAL loaded = LoadResource(pluginInstance, found);
    if (loaded == nullptr) return nullptr;
    const auto* bitmap = static_cast<const uint8_t*>(LockResource(loaded));
    return bitmap != nullptr ? bitmap + kBitmapHeaderSize : nullptr;
}

void Describe(const Effect& effect, HostRecord* record) {
    auto& d = record->describe;
    d.kind = 2;
    d.version = 2;
    d.name = effect.name;
    d.description = effect.description;
    d.word16 = 1;
    d.word20 = 0;
    d.word60 = 2;
    d.thumbnail = ThumbnailPixels(effect);
    d.word24 = 1;
}

void QueryFormat(const Effect& effect, HostRecord* record) {
    bool direct = false;
    if (effect.rendersYU10) {
        uint32_t tag;
        std::memcpy(&tag, static_cast<const uint8_t*>(record->format.formatHeader) + kFormatTagOffset,
                    sizeof tag);
        direct = tag == ZOVA_FORMAT_YU10;
    }
    record->format.rendersDirectly = direct ? 1 : 0;
}

void EditParameters(const Effect& effect, HostRecord* record) {
    HostCallbacks callbacks = OpenHostCallbacks(*record);
    if (auto dialog = reinterpret_cast<SetParamsDialogFn>(callbacks.Fetch("SetParamsDialog"))) {
        dialog(effect.parameterCount, kParameterMinimum, kParameterMaximum, kParameterDefault,
               kParameterSecondDefault, kParameterNames, kParameterFlags, kLegalNotice,
               effect.name, &record->frame.paramHandle);
    }
    CloseHostCallbacks(callbacks);
}

// The page below the product's web address that a click on the About
// window's title opens.
const char kHelpPage[] = "Vi-Vuze/Varor/Zerivodur.html";

// The engine's About window with the row's texts; it runs on a thread of its
// own, so this returns at once.
void ShowAbout(const Effect& effect, const HostRecord* record) {
    About(record->parentWindow, effect.name, effect.description, kLegalNotice, kHelpPage);
}

void RenderFrame(int32_t index, HostRecord* record) {
    if (record->frame.sourceCount < 2) return;
    HostCallbacks callbacks = OpenHostCallbacks(*record);
    // Without the host's library the frame is rendered all the same, with no
    // progress report.
    auto progress = reinterpret_cast<ProgressIndicateFn>(callbacks.Fetch("ProgressIndicate"));
    auto abort = reinterpret_cast<TestAbortFn>(callbacks.Fetch("TestAbort"));
    RenderTransition(record, index, progress, abort);
    CloseHostCallbacks(callbacks);
}

}  // namespace

int32_t Dispatch(int32_t index, uint32_t command, HostRecord* record) {
    if (command == kCount) {
        record->count.zero = 0;
        return kTransitionCount;
    }
    const Effect* effect = EffectAt(index);
    if (effect == nullptr) return 0;  // no such row: nothing is touched
    switch (command) {
        case kAbout: ShowAbout(*effect, record); break;
        case kDescribe: Describe(*effect, record); break;
        case kEditParameters: EditParameters(*effect, record); break;
        case kRender:
            if (index >= 1) RenderFrame(index, record);
            break;
        case kFormatQuery: QueryFormat(*effect, record); break;
        default: break;
    }
    return 0;
}

void SetInstance(HINSTANCE instance) { pluginInstance = instance; }

}  // namespace zerivodur

extern "C" int32_t __stdcall ENTRYPOINT(int32_t index, int32_t command,
                                        zerivodur::HostRecord* record) {
    return zerivodur::Dispatch(index, uint32_t(command), record);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) zerivodur::SetInstance(instance);
    return TRUE;
}
