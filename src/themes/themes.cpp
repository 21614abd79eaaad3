/*
 * Builds the registry of themes, each under its number; the registry takes ownership of them, and
 * the combined theme in turn owns the four problems it is given.
 */
#include "series/theme.h"
#include "themes/aandebar.h"
#include "themes/blockcity.h"
#include "themes/commissies.h"
#include "themes/galtonbord.h"
#include "themes/getallenmaken.h"
#include "themes/koekjesverdelen.h"
#include "themes/kortstewegen.h"
#include "themes/minibus.h"
#include "themes/onzinwoorden.h"
#include "themes/overigetelmix.h"
#include "themes/schakelland.h"
#include "themes/scoreverloop.h"
#include "themes/wegentellen.h"
#include "themes/zomervakantie.h"

namespace tellura {

ThemeRegistry makeThemes() {
    ThemeRegistry r;
    r.add(1, std::make_unique<Galtonbord>());
    r.add(2, std::make_unique<BlockCity>());
    r.add(3, std::make_unique<WegenTellen>());
    r.add(4, std::make_unique<Scoreverloop>());
    r.add(5, std::make_unique<AanDeBar>());
    r.add(6, std::make_unique<KoekjesVerdelen>());
    r.add(7, std::make_unique<Schakelland>());
    // Zomervakantie indexes VariantCounter with its own constant 8, so that constant and this
    // number belong together.
    r.add(8, std::make_unique<Zomervakantie>());
    r.add(9, std::make_unique<GetallenMaken>());
    // Too few entries for kMixKinds would still compile and leave null pointers at the end.
    std::array<std::unique_ptr<MixProblem>, kMixKinds> mix = {
        std::make_unique<Minibus>(), std::make_unique<OnzinWoorden>(),
        std::make_unique<Commissies>(), std::make_unique<KortsteWegen>()};
    r.add(kMixTheme, std::make_unique<OverigeTelMix>(std::move(mix)));
    return r;
}

} // namespace tellura
