// navlet-regsvr [/u] [path-to-Navlet.ocx]
// Loads a control module and calls its DllRegisterServer (or, with /u,
// DllUnregisterServer). Without a path, the Navlet.ocx beside this program.
// Exit status: 0 done, 1 the module reported a failure, 2 bad arguments or the
// module could not be loaded.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string besideThisProgram(const char* file) {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return file;
  std::string self(buf, static_cast<size_t>(n));
  const auto slash = self.rfind('/');
  return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/" + file;
}

int usage() {
  std::fprintf(stderr, "usage: navlet-regsvr [/u] [path-to-Navlet.ocx]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool unregister = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "/u") == 0 || std::strcmp(a, "/U") == 0 || std::strcmp(a, "-u") == 0) unregister = true;
    else if (path.empty()) path = a;
    else return usage();
  }
  if (path.empty()) path = besideThisProgram("Navlet.ocx");
  // The module records the path it was loaded from: make it absolute first.
  if (char* full = realpath(path.c_str(), nullptr)) {
    path = full;
    free(full);
  } else {
    std::fprintf(stderr, "navlet-regsvr: %s: not found\n", path.c_str());
    return 2;
  }

  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "navlet-regsvr: cannot load %s: %s\n", path.c_str(), dlerror());
    return 2;
  }
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  auto fn = reinterpret_cast<int (*)()>(dlsym(module, entry));
  if (!fn) {
    std::fprintf(stderr, "navlet-regsvr: %s has no entry point %s\n", path.c_str(), entry);
    return 2;
  }
  const int result = fn();
  if (result != 0) {
    std::fprintf(stderr, "navlet-regsvr: %s in %s failed, code 0x%08X\n", entry, path.c_str(),
                 static_cast<unsigned>(result));
    return 1;
  }
  std::printf("%s in %s succeeded.\n", entry, path.c_str());
  // Left loaded: the process ends here, and unloading Qt code early gains nothing.
  return 0;
}
