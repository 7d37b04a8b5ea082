// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vecernice {

/// Where the program finds its files and keeps its settings, and for whom.
/// Plain data: the platform's backend finds the running program's places.
struct ProgramPlaces {
    std::string programFolder; ///< names.dat, ReadMe.txt, the bmp folder
    std::string configFolder;  ///< the saved alarm and the colour scheme
    std::string userName;      ///< the owner of the saved alarm
    /// Where the login entry goes while an alarm is saved; none when empty.
    std::string autostartFolder;
    std::string programFile; ///< what the login entry starts
};

} // namespace vecernice
