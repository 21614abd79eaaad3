// Decodes a picture once, at build time, into the pixels the program shows: its width and
// height (32-bit, in the machine's order) and then its rows in QImage::Format_RGB32, or with
// `argb32` in QImage::Format_ARGB32 (a picture with transparency, like the window icon). The
// program reads these straight from its resources instead of decoding a picture at every start.
//   rawpicture <picture> <output> [argb32]

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <cstdint>
#include <cstdio>

int main(int argc, char* argv[]) {
    const bool alpha = argc == 4 && QByteArray(argv[3]) == "argb32";
    if (argc != 3 && !alpha) {
        std::fprintf(stderr, "usage: rawpicture <picture> <output> [argb32]\n");
        return 2;
    }
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[1]))
            .convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "rawpicture: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    const std::uint32_t size[2] = {static_cast<std::uint32_t>(picture.width()),
                                   static_cast<std::uint32_t>(picture.height())};
    bool ok = out.write(reinterpret_cast<const char*>(size), sizeof size) == sizeof size;
    const qsizetype row = picture.width() * 4;
    for (int y = 0; ok && y < picture.height(); ++y)
        ok = out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), row) == row;
    if (!ok) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
