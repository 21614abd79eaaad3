// A damaged bitmap file, looked up by its bare name in the working directory as the program's
// own bitmaps are, and then used as the program uses them: copied whole, stretched, and cut
// into sprites. When it cannot be read the program goes on with a sheet of the button face.

#include "drawing/canvas.h"
#include "drawing/colours.h"
#include "drawing/datafiles.h"
#include "fuzzapp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tellura;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    static QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(QStringLiteral("fuzz.bmp"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(fuzz::bytesOf(data, size));
    }
    QImage image;
    const QSize fallback(40, 30);
    const bool loaded = loadBitmap(QStringLiteral("fuzz.bmp"), image, fallback);
    if (image.isNull()) std::abort();
    if (!loaded && (image.size() != fallback ||
                    (image.pixel(0, 0) & 0xFFFFFF) != (kButtonFace.rgb() & 0xFFFFFF)))
        std::abort();

    Canvas c(64, 48, kButtonFace);
    c.draw(3, 2, image);
    c.stretchDraw(QRect(5, 5, 30, 20), image);
    c.copyMode = CopyMode::Merge;
    c.copyRect(QRect(10, 10, 20, 20), image, QRect(2, 3, 50, 40)); // a sprite past a small sheet
    c.copyRect(QRect(0, 0, 8, 8), image, QRect(-4, -4, 8, 8));
    return 0;
}
