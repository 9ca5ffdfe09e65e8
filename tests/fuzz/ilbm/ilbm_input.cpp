#include "ilbm_input.h"

#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "lbmpieces/file.h"
#include "lbmpieces/picture.h"

// The bytes live in an anonymous memory file, opened by name like the
// picture, so that the loader reads them through its own file object.
int ReplayIlbm(const uint8_t* data, size_t size) {
  auto vga = std::make_unique<platform::vga::Adapter>();
  int memory = memfd_create("DESK.LBM", MFD_CLOEXEC);
  if (memory < 0) return vga->Mode();
  for (size_t done = 0; done < size;) {
    ssize_t n = write(memory, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  {
    TFile picture;
    picture.Open(("/proc/self/fd/" + std::to_string(memory)).c_str());
    LoadPicture(picture, *vga);
  }
  close(memory);
  return vga->Mode();
}
