// About, the export that shows the About window: it fills this process's
// texts and either brings the open window forward or starts the About
// thread, and returns at once.
#include "about_texts.h"
#include "about_thread.h"
#include "zova32.h"

int32_t ZOVA_CALL About(void* parent, const char* title, const char* description, const char* notice,
                        const char* helpPage) {
    // Converted before the lock is taken, so a paint waits only for a copy.
    zova::AboutTexts fresh;
    zova::FillAboutTexts(&fresh, title, description, notice, helpPage);
    zova::StoreAboutTexts(&zova::aboutTexts, fresh);
    zova::ShowAboutWindow(static_cast<HWND>(parent));
    return 0;
}
