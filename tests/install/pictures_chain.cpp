#include "pictures_chain.h"

int PicturesChainDepth() {
    return 1;
}
