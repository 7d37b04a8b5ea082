// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/sound_dialog.h"

#include <gtest/gtest.h>

namespace vecernice {
namespace {

TEST(SoundDialogTest, FilterKeepsDescriptionAndMatchesBothCases) {
    EXPECT_EQ(QtNameFilters(SoundDialogFilter),
              "Zvukové soubory (*.mp3, *.wav, *.mid) (*.MP3 *.WAV *.MID *.mp3 *.wav *.mid)");
}

TEST(SoundDialogTest, FilterForms) {
    struct Case {
        const char* filter;
        const char* qt;
    };
    for (const Case& c : {
             Case{"", ""},
             Case{"Vše|*", "Vše (*)"},
             Case{"Hudba|*.Mp3", "Hudba (*.Mp3 *.MP3 *.mp3)"},
             Case{"Text|*.txt|Vše|*.*", "Text (*.txt *.TXT);;Vše (*.*)"},
             Case{"Bez vzorů", "Bez vzorů (*)"},
             Case{"Prázdné|", "Prázdné (*)"},
         })
        EXPECT_EQ(QtNameFilters(c.filter), c.qt) << c.filter;
}

TEST(SoundDialogTest, DefaultSuffixIsTheFirstExtension) {
    EXPECT_EQ(DefaultSuffix(SoundDialogDefaultExt), "MP3");
    EXPECT_EQ(DefaultSuffix("wav"), "wav");
    EXPECT_EQ(DefaultSuffix(""), "");
}

} // namespace
} // namespace vecernice
