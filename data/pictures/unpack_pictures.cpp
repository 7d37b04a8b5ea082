// SPDX-License-Identifier: GPL-3.0-or-later
// Writes PNG pictures as C++ source with their pixels unpacked, so that the
// program draws them at start without decoding PNG: each decoding costs more
// than the drawing of the whole picture. The build runs it; its output is
// not kept in the source tree, so the PNG files stay the one source.
//
// unpack_pictures OUTPUT.cpp RESOURCE_PATH=PNG_FILE...
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: unpack_pictures OUTPUT.cpp RESOURCE_PATH=PNG_FILE...\n");
        return 2;
    }
    QByteArray source = "// Written by unpack_pictures at build time from the PNG pictures.\n"
                        "#include \"pictures/unpacked_pictures.h\"\n\n"
                        "namespace vecernice {\nnamespace {\n\n";
    QByteArray table = "constexpr UnpackedPicture Pictures[] = {\n";
    for (int i = 2; i < argc; ++i) {
        const QByteArray argument = argv[i];
        const qsizetype equals = argument.indexOf('=');
        if (equals <= 0) {
            std::fprintf(stderr, "unpack_pictures: %s is not RESOURCE_PATH=PNG_FILE\n", argv[i]);
            return 2;
        }
        const QByteArray path = argument.left(equals);
        const QString file = QString::fromLocal8Bit(argument.mid(equals + 1));
        // The format the raster paint engine draws from: nothing to convert later.
        const QImage image =
            QImage(file, "png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            std::fprintf(stderr, "unpack_pictures: cannot read %s\n", qPrintable(file));
            return 1;
        }
        const QByteArray name = "Pixels" + QByteArray::number(i - 2);
        source += "constexpr std::uint32_t " + name + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            source += "\n   ";
            for (int x = 0; x < image.width(); ++x)
                source += " 0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + ',';
        }
        source += "\n};\n\n";
        table += "    {\"" + path + "\", " + QByteArray::number(image.width()) + ", " +
                 QByteArray::number(image.height()) + ", " + name + "},\n";
    }
    source += table + "};\n\n} // namespace\n\n"
                      "const UnpackedPicture* FindUnpackedPicture(std::string_view path) {\n"
                      "    for (const UnpackedPicture& picture : Pictures) {\n"
                      "        if (path == picture.path)\n"
                      "            return &picture;\n"
                      "    }\n"
                      "    return nullptr;\n"
                      "}\n\n} // namespace vecernice\n";
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size()) {
        std::fprintf(stderr, "unpack_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
