#include "series/theme.h"
#include "themes/aandebar.h"
#include "themes/blockcity.h"
#include "themes/galtonbord.h"
#include "themes/scoreverloop.h"
#include "themes/wegentellen.h"

namespace tellura {

ThemeRegistry makeThemes() {
    ThemeRegistry r;
    r.add(1, std::make_unique<Galtonbord>());
    r.add(2, std::make_unique<BlockCity>());
    r.add(3, std::make_unique<WegenTellen>());
    r.add(4, std::make_unique<Scoreverloop>());
    r.add(5, std::make_unique<AanDeBar>());
    return r;
}

} // namespace tellura
