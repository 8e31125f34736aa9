#pragma once
// The stand-in for SANE in this test program (sahte_sane.cpp).
#include <sane/sane.h>

namespace sahte {
// How many times the device refused a resolution its mode does not offer.
extern int reddedilen;
} // namespace sahte
