// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures_chain.h"

int PicturesChainDepth() {
    return 1;
}
