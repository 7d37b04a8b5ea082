// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/power_refusal.h"

#include "alarm/vocabulary.h"

#include <gtest/gtest.h>

#include <string>

namespace vecernice {
namespace {

// The box names the action, as its caption and in its sentence, and says why
// in the program's own words, or in the service's where it has none.
TEST(RefusalNoticeFor, NamesTheActionAndWhy) {
    struct Case {
        std::int32_t kind;
        PowerRefusal reason;
        std::string text;
        std::string told;
    };
    const Case cases[] = {
        {aePowerOff, PowerRefusal::NotPermitted, "",
         "Vypnutí počítače se nezdařilo. Systém akci nepovolil: chybí oprávnění, je přihlášen "
         "jiný uživatel nebo akci blokuje jiný program."},
        {aeHibernate, PowerRefusal::NoService, "",
         "Přepnutí do hybernace se nezdařilo. Systémová služba pro správu napájení není "
         "dostupná."},
        // The service's own sentence is taken as it is, ended with a full stop.
        {aeStandby, PowerRefusal::Unsupported, "Not supported here",
         "Přepnutí do úsporného režimu se nezdařilo. Tento počítač tuto akci nepodporuje."},
        {aeRestart, PowerRefusal::Other, "Not now",
         "Restartování počítače se nezdařilo. Systém žádost odmítl: Not now."},
        {aeLogOff, PowerRefusal::Other, "Zamítnuto.",
         "Odhlášení uživatele se nezdařilo. Systém žádost odmítl: Zamítnuto."},
        {aeRestart, PowerRefusal::Other, "",
         "Restartování počítače se nezdařilo. Systém žádost odmítl."},
    };
    for (const Case& c : cases) {
        const PowerNotice notice = RefusalNoticeFor(c.kind, c.reason, c.text);
        EXPECT_EQ(notice.Text, c.told);
        EXPECT_EQ(notice.Caption, PowerActionSubject(c.kind));
    }
}

} // namespace
} // namespace vecernice
