#include "about/ShowAbout.h"

#include <dlfcn.h>

#include <cstdio>

#include "platform/core/LibraryLoader.h"

namespace about {

void ShowAbout(const AboutInfo& Info) {
    // Kept loaded: Qt keeps what the box registered (its meta-object, its styles) after it closes.
    void* library =
        platform::OpenLibraryBeside(reinterpret_cast<const void*>(&ShowAbout), "libQvAbout.so");
    const auto show =
        library == nullptr
            ? nullptr
            : reinterpret_cast<ShowAboutBoxFunction>(dlsym(library, ShowAboutBoxEntry));
    if (show == nullptr) {
        std::fprintf(stderr, "The About box of %s cannot be shown: %s\n", Info.Title.c_str(),
                     dlerror());
        return;
    }
    show(&Info);
}

} // namespace about
