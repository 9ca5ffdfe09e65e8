// One fuzz input for the picture loader of lbmpieces: the bytes as
// ../WORK/DESK.LBM would be, loaded onto a fresh VGA adapter.
#ifndef ORVEX_TESTS_FUZZ_ILBM_INPUT_H
#define ORVEX_TESTS_FUZZ_ILBM_INPUT_H

#include <cstddef>
#include <cstdint>

// The BIOS mode the adapter is left in (text mode when nothing was shown).
int ReplayIlbm(const uint8_t* data, size_t size);

#endif
