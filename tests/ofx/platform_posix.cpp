/*
 * Implements the host's system layer on dlopen, dirent and pthreads. A handle from OpenLibrary
 * serves LibrarySymbol until CloseLibrary gives it up. RunOnThreads hands each thread a Start
 * record, which ThreadMain unpacks to call the body.
 */
#include <dirent.h>
#include <dlfcn.h>
#include <pthread.h>

#include <vector>

#include "platform.h"

namespace zova_ofx_host {

const char kPathSeparator = ':';
const char* const kBundleArch = "Linux-x86-64";

void* OpenLibrary(const std::string& path, std::string* error) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr && error != nullptr) *error = dlerror();
    return library;
}

void* LibrarySymbol(void* library, const char* name) { return dlsym(library, name); }

void CloseLibrary(void* library) { dlclose(library); }

// The names come in readdir's order, unsorted, with "." and ".." among them.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) names.push_back(entry->d_name);
    closedir(dir);
    return names;
}

namespace {

struct Start {
    void (*body)(unsigned int, void*);
    void* arg;
    unsigned int index;
};

void* ThreadMain(void* p) {
    const Start* start = static_cast<const Start*>(p);
    start->body(start->index, start->arg);
    return nullptr;
}

}  // namespace

bool RunOnThreads(unsigned int n, void (*body)(unsigned int, void*), void* arg) {
    // Sized once up front: each thread holds a pointer to its element, and a reallocation would
    // leave it dangling.
    std::vector<Start> starts(n);
    std::vector<pthread_t> threads;
    bool ok = true;
    for (unsigned int i = 0; i < n; ++i) {
        starts[i] = {body, arg, i};
        pthread_t thread;
        if (pthread_create(&thread, nullptr, ThreadMain, &starts[i]) != 0) {
            ok = false;
            break;
        }
        threads.push_back(thread);
    }
    // Joining before the return keeps starts alive for as long as a thread may read it.
    for (pthread_t thread : threads) pthread_join(thread, nullptr);
    return ok;
}

}  // namespace zova_ofx_host
