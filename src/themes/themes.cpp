#include "series/theme.h"
#include "themes/wegentellen.h"

namespace tellura {

ThemeRegistry makeThemes() {
    ThemeRegistry r;
    r.add(3, std::make_unique<WegenTellen>());
    return r;
}

} // namespace tellura
