// SPDX-License-Identifier: MIT
#include "labels/LabelStyle.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

namespace {

// Encodes in memory through a buffer that writes straight into the returned array, so the tests
// need no picture files.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The RGB32 format has no alpha channel, so an alpha channel found after normalizedPNG() was added
// there. The plain red fill gives normalizedSize() a known colour to look for.
QByteArray picture(int w, int h, const char *format = "png")
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    return encoded(image, format);
}

// Naming the format makes the decoder refuse anything but PNG. Other data gives a null image, and
// the size checks then fail.
QImage decoded(const QByteArray &bytes)
{
    return QImage::fromData(bytes, "png");
}

// Writes one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data, so the two are joined first. The type must have four characters,
// as exactly four are read. Both numbers are stored with the high byte first.
void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    QByteArray length(4, 0);
    qToBigEndian(quint32(data.size()), length.data());
    QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, 0);
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()),
                               uInt(body.size()))),
                 crc.data());
    png += length + body + crc;
}

// A valid 1-bit greyscale PNG of w × h pixels, all black. It is small on disk and cheap to
// decode, but any colour bitmap of it is huge.
QByteArray hugeMonochromePNG(quint32 w, quint32 h)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Width and height take the first eight bytes. The last three, for compression, filter and
    // interlace, stay 0, which are the standard methods and no interlacing.
    QByteArray header(13, 0);
    qToBigEndian(w, header.data());
    qToBigEndian(h, header.data() + 4);
    header[8] = 1; // bit depth
    header[9] = 0; // greyscale
    appendChunk(png, "IHDR", header);
    // Each row is one filter byte and its pixels packed eight to a byte, rounded up. For 20000 ×
    // 20000 that is 2501 bytes × 20000 rows, about 50 MB, while 32-bit pixels would need 1.6 GB.
    // Zeros mean no filter and black. Widening h first keeps the product from overflowing 32 bits.
    const QByteArray rows(qsizetype(h) * (1 + (w + 7) / 8), 0);
    uLongf size = compressBound(uLong(rows.size()));
    QByteArray deflated(qsizetype(size), 0);
    compress2(reinterpret_cast<Bytef *>(deflated.data()), &size,
              reinterpret_cast<const Bytef *>(rows.constData()), uLong(rows.size()), 1);
    // The array was made for the worst case. compress2() sets size to the bytes really written,
    // and the rest must not end up in the chunk.
    deflated.truncate(qsizetype(size));
    appendChunk(png, "IDAT", deflated);
    appendChunk(png, "IEND", {});
    return png;
}

// A complete style without the optional picture. In the raw string, \n stays two characters and
// becomes a line break when the JSON is parsed. The font size differs from the default 11, so
// reading 9.5 back shows that the value came from here.
const char *fullStyle = R"({"fontFamily":"DejaVu Sans","autoSize":false,"fontSize":9.5,
"boldFirstLine":true,"alignment":"center","layout":"{Organization}\n{Full Address}"})";

} // namespace

// Covers the style's JSON form and the pictures it may carry. The rejection tests start from a
// style known to be accepted and change one key; the picture tests make their input with the
// helpers above, pass it through LabelImage and decode the result to look at its size and pixels.
class TestLabelStyle : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        const LabelStyle style;
        QCOMPARE(style.fontFamily, "Helvetica Neue");
        QVERIFY(style.autoSize);
        QCOMPARE(style.fontSize, 11.0);
        QVERIFY(!style.boldFirstLine);
        QCOMPARE(style.alignment, LabelStyle::Alignment::Left);
        QCOMPARE(style.layout, "{First Name} {Last Name}\n{Full Address}");
        // The count is 12 + 1 + 11 + 1 + 14, with the line break as one character.
        QCOMPARE(LabelStyle::defaultLayout().size(), 39);
        QVERIFY(!style.imagePNG);
    }

    void jsonRoundTrip()
    {
        LabelStyle style;
        style.fontFamily = "Liberation Serif";
        style.autoSize = false;
        style.fontSize = 12.5;
        style.boldFirstLine = true;
        style.alignment = LabelStyle::Alignment::Center;
        style.layout = "{Name on Label}\n\"quoted\" {City}";
        // The length is given because the bytes include a zero, where a plain string would end.
        // Six bytes make exactly eight base64 characters, so the expected text has no padding.
        style.imagePNG = QByteArray("\x89PNG\0\1", 6);
        const QJsonObject object = style.toJson();
        QCOMPARE(object.size(), 7);
        QCOMPARE(object.value("alignment").toString(), "center");
        QCOMPARE(object.value("imagePNG").toString(), "iVBORwAB");
        QCOMPARE(LabelStyle::fromJson(object), style);

        style.imagePNG.reset();
        // A style without a picture leaves the key out and doesn't write null or an empty text.
        QVERIFY(!style.toJson().contains("imagePNG"));
        QCOMPARE(LabelStyle::fromJson(style.toJson()), style);
    }

    void fromJsonRejects_data()
    {
        QTest::addColumn<QString>("change"); // key=JSON value; "key=" removes the key
        QTest::newRow("family missing") << "fontFamily=";
        QTest::newRow("autoSize missing") << "autoSize=";
        QTest::newRow("layout missing") << "layout=";
        QTest::newRow("alignment right") << "alignment=\"right\"";
        QTest::newRow("alignment capitalised") << "alignment=\"Left\"";
        QTest::newRow("fontSize as text") << "fontSize=\"11\"";
        QTest::newRow("autoSize as number") << "autoSize=1";
        QTest::newRow("boldFirstLine null") << "boldFirstLine=null";
        QTest::newRow("layout as array") << "layout=[\"a\"]";
        QTest::newRow("imagePNG not base64") << "imagePNG=\"***\"";
        // These four bytes would need "==" at the end, so base64 without its padding must be
        // refused, not read leniently.
        QTest::newRow("imagePNG without padding") << "imagePNG=\"iVBORw\"";
        QTest::newRow("imagePNG as number") << "imagePNG=5";
    }
    void fromJsonRejects()
    {
        QFETCH(QString, change);
        QJsonObject object = QJsonDocument::fromJson(fullStyle).object();
        // Shows that the unchanged style is accepted, so a refusal below is due to the one change.
        QVERIFY(LabelStyle::fromJson(object));
        const QString key = change.section('=', 0, 0);
        const QString value = change.section('=', 1);
        // Nothing after "=" means the key is removed. Any other value is parsed inside a
        // one-element array, because QJsonDocument takes just an object or array at the top level
        // and would fail on a bare 1 or null.
        if (value.isEmpty())
            object.remove(key);
        else
            object.insert(key, QJsonDocument::fromJson("[" + value.toUtf8() + "]").array().at(0));
        QVERIFY(!LabelStyle::fromJson(object));
    }

    void fromJsonIgnoresUnknownKeys()
    {
        QJsonObject object = QJsonDocument::fromJson(fullStyle).object();
        object.insert("version", 3);
        const auto style = LabelStyle::fromJson(object);
        QVERIFY(style);
        QCOMPARE(style->fontSize, 9.5);
        QCOMPARE(style->layout, "{Organization}\n{Full Address}");
    }

    void equality()
    {
        LabelStyle a;
        LabelStyle b;
        QCOMPARE(a, b);
        // Sizes are compared exactly, without tolerance, so even this small difference makes the
        // styles unequal.
        b.fontSize = 11.0000001;
        QVERIFY(a != b);
        // Makes the two equal again, so that the picture is the only difference tested next.
        b = a;
        b.imagePNG = QByteArray();
        QVERIFY(a != b); // an empty picture is still a picture
        a.imagePNG = QByteArray();
        QCOMPARE(a, b);
        a.imagePNG = QByteArray("x");
        QVERIFY(a != b);
    }

    void normalizedSize_data()
    {
        QTest::addColumn<QSize>("input");
        QTest::addColumn<QSize>("output");
        QTest::newRow("wide, scaled down") << QSize(2000, 1000) << QSize(512, 256);
        QTest::newRow("small, never enlarged") << QSize(300, 200) << QSize(300, 200);
        // The height would be 10 × 512 / 10000 = 0.512 and is kept at 1, since an image with no
        // height would be empty.
        QTest::newRow("thin strip") << QSize(10000, 10) << QSize(512, 1);
        // 2000 × 512 / 3000 is 341.33, so the fraction is dropped.
        QTest::newRow("truncated height") << QSize(3000, 2000) << QSize(512, 341);
        QTest::newRow("zero height raised to 1") << QSize(513, 1) << QSize(512, 1);
        // The limit applies to the longer side, here the height: 100 × 512 / 1000 = 51.2 gives a
        // width of 51.
        QTest::newRow("tall") << QSize(100, 1000) << QSize(51, 512);
        QTest::newRow("exactly the limit") << QSize(512, 512) << QSize(512, 512);
    }
    void normalizedSize()
    {
        QFETCH(QSize, input);
        QFETCH(QSize, output);
        const auto png = LabelImage::normalizedPNG(picture(input.width(), input.height()));
        QVERIFY(png);
        QVERIFY(png->startsWith("\x89PNG\r\n\x1a\n"));
        const QImage image = decoded(*png);
        QCOMPARE(image.size(), output);
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(image.colorSpace(), QColorSpace(QColorSpace::SRgb));
        QCOMPARE(image.pixelColor(0, 0).red(), 255);
    }

    void normalizedKeepsTransparencyAndReadsOtherFormats()
    {
        QImage transparent(40, 20, QImage::Format_ARGB32);
        transparent.fill(Qt::transparent);
        // The second argument replaces the limit of 512: 40 × 20 with a limit of 10 becomes 10 ×
        // 5.
        const auto png = LabelImage::normalizedPNG(encoded(transparent, "png"), 10);
        QVERIFY(png);
        QCOMPARE(decoded(*png).size(), QSize(10, 5));
        QCOMPARE(decoded(*png).pixelColor(3, 3).alpha(), 0);

        const auto fromJpeg = LabelImage::normalizedPNG(picture(600, 300, "jpg"));
        QVERIFY(fromJpeg);
        QCOMPARE(decoded(*fromJpeg).size(), QSize(512, 256));
        const auto fromBmp = LabelImage::normalizedPNG(picture(30, 30, "bmp"));
        QVERIFY(fromBmp);
        QCOMPARE(decoded(*fromBmp).size(), QSize(30, 30));
    }

    void unreadablePictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray png = picture(200, 100);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture at all");
        // These eight bytes are a correct signature with no chunks after it, so recognising the
        // format is not enough to accept a picture.
        QTest::newRow("png signature only") << png.left(8);
        QTest::newRow("truncated png") << png.left(png.size() / 2);
        // The file itself is valid, so it has to be refused for its size, 400 million pixels, and
        // not for being damaged.
        QTest::newRow("20000 x 20000") << hugeMonochromePNG(20000, 20000);
    }
    void unreadablePictures()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!LabelImage::normalizedPNG(bytes));
        QVERIFY(!LabelImage::fromPNG(bytes));
    }

    void labelImage()
    {
        QVERIFY(!LabelImage::fromPNG(std::nullopt));
        const QByteArray png = *LabelImage::normalizedPNG(picture(512, 256));
        const auto image = LabelImage::fromPNG(png);
        QVERIFY(image);
        QCOMPARE(image->png, png);
        QCOMPARE(image->pixelSize, QSizeF(512, 256));
        // The picture is twice as wide as high, so it fills the width of 100, gets a height of 50
        // and is centred with (100 - 50) / 2 = 25 above it. The next line moves the box by (10,
        // 20), and the result moves with it.
        QCOMPARE(image->fitted(QRectF(0, 0, 100, 100)), QRectF(0, 25, 100, 50));
        QCOMPARE(image->fitted(QRectF(10, 20, 100, 100)), QRectF(10, 45, 100, 50));
        QCOMPARE(image->fitted(QRectF(0, 0, 10, 100)), QRectF(0, 47.5, 10, 5));

        LabelImage flat = *image;
        // A picture without width has no proportions to keep, so the box comes back unchanged
        // instead of a division by zero spoiling the result.
        flat.pixelSize = QSizeF(0, 30);
        QCOMPARE(flat.fitted(QRectF(1, 2, 3, 4)), QRectF(1, 2, 3, 4));
    }
};

// QImage can encode and decode without a display, so a QCoreApplication is enough here.
QTEST_GUILESS_MAIN(TestLabelStyle)
#include "tst_labelstyle.moc"
