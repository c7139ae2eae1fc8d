/*
 * Tests picture loading. The helpers build solid-colour JPEGs in memory with libjpeg: gray, RGB,
 * and CMYK with or without the Adobe marker. The tests write them to files under the test
 * directory, or decode the bytes directly. They check what kit::loadPicture, kit::decodePicture
 * and kit::decodeJpeg return: size, colour within a tolerance, and grayscale. They also cover a
 * BMP saved under a .jpg name, and broken or missing files, which must return nothing and give an
 * error text.
 */
#include "kit/picture/Picture.h"
#include "testenv.h"

#include <QColor>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

// Writes a JPEG of one solid colour with libjpeg. components: 1 gray, 3 RGB, 4 CMYK; for CMYK
// the samples are given as stored, and adobe tells whether the Adobe marker is written.
QByteArray makeJpeg(int w, int h, int components, std::vector<unsigned char> pixel, bool adobe = true) {
    // With the standard error manager a libjpeg failure ends the process instead of throwing, so
    // callers must pass sizes and component counts libjpeg accepts.
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // libjpeg allocates the output buffer itself and sets out and outSize when compression
    // finishes; that is why the buffer is released with std::free after copying.
    jpeg_mem_dest(&c, &out, &outSize);
    c.image_width = w;
    c.image_height = h;
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    // jpeg_set_defaults picks its settings from in_color_space, so it must follow that assignment.
    // The colour-space and Adobe-marker choices must come after it or they would be reset.
    // jpeg_set_colorspace with JCS_CMYK turns the marker on, so the plain case has to switch it
    // off afterwards.
    jpeg_set_defaults(&c);
    if (components == 4) {
        jpeg_set_colorspace(&c, JCS_CMYK);
        c.write_Adobe_marker = adobe ? TRUE : FALSE;
    }
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    // One row buffer serves every scanline because the image is a single colour; for 40 pixels of
    // RGB it holds 120 bytes.
    std::vector<unsigned char> row(size_t(w) * components);
    for (int x = 0; x < w; ++x)
        for (int k = 0; k < components; ++k) row[size_t(x) * components + k] = pixel[k];
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // The data is copied before the libjpeg buffer is freed.
    QByteArray data(reinterpret_cast<const char*>(out), int(outSize));
    std::free(out);
    return data;
}

// Only the three colour channels are compared and alpha is ignored; the default tolerance absorbs
// JPEG rounding at quality 95.
void expectNear(QRgb got, QColor want, int tolerance = 6) {
    EXPECT_NEAR(qRed(got), want.red(), tolerance) << "red";
    EXPECT_NEAR(qGreen(got), want.green(), tolerance) << "green";
    EXPECT_NEAR(qBlue(got), want.blue(), tolerance) << "blue";
}

class PictureTest : public fabtest::ProgramDirTest {
protected:
    // The QFile closes when it goes out of scope, so the file is complete once this returns. A
    // failed open is reported as a test failure, but the path is still returned.
    QString write(const QString& name, const QByteArray& data) {
        QString p = path(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return p;
    }
};

TEST_F(PictureTest, RgbJpegFileDecodesWithSizeAndColour) {
    QString p = write("000123.jpg", makeJpeg(40, 24, 3, {200, 30, 40}));
    QString error;
    auto img = kit::loadPicture(p, &error);
    ASSERT_TRUE(img) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(img->size(), QSize(40, 24));
    // Checking opposite corners shows the colour covers the whole picture, not just its start.
    expectNear(img->pixel(0, 0), QColor(200, 30, 40));
    expectNear(img->pixel(39, 23), QColor(200, 30, 40));
}

TEST_F(PictureTest, GrayscaleJpegDecodes) {
    auto img = kit::decodePicture(makeJpeg(16, 8, 1, {90}));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->size(), QSize(16, 8));
    EXPECT_TRUE(img->isGrayscale());
    expectNear(img->pixel(5, 5), QColor(90, 90, 90), 3);
}

// CMYK samples and the colour they stand for: Adobe files store 255 minus the ink.
struct CmykCase {
    const char* name;
    std::vector<unsigned char> stored;
    bool adobe;
    QColor expected;
};

class CmykTest : public PictureTest, public ::testing::WithParamInterface<CmykCase> {};

TEST_P(CmykTest, ConvertsToRgb) {
    const CmykCase& c = GetParam();
    QString p = write("cmyk.jpg", makeJpeg(20, 10, 4, c.stored, c.adobe));
    QString error;
    auto img = kit::loadPicture(p, &error);
    ASSERT_TRUE(img) << error.toStdString();
    EXPECT_EQ(img->size(), QSize(20, 10));
    // (10, 5) is the middle of the 20 by 10 picture.
    expectNear(img->pixel(10, 5), c.expected);
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Pictures, CmykTest, ::testing::Values(
    // Full cyan ink, no other: stored inverted as 0,255,255,255.
    CmykCase{"AdobeCyan", {0, 255, 255, 255}, true, QColor(0, 255, 255)},
    // No ink at all: white.
    CmykCase{"AdobeWhite", {255, 255, 255, 255}, true, QColor(255, 255, 255)},
    // Full black ink.
    CmykCase{"AdobeBlack", {255, 255, 255, 0}, true, QColor(0, 0, 0)},
    // Half magenta: green channel halved.
    CmykCase{"AdobeHalfMagenta", {255, 127, 255, 255}, true, QColor(255, 127, 255)},
    // Without the Adobe marker the samples are the inks themselves.
    CmykCase{"PlainYellow", {0, 0, 255, 0}, false, QColor(255, 255, 0)},
    CmykCase{"PlainWhite", {0, 0, 0, 0}, false, QColor(255, 255, 255)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, BmpStoredUnderJpgNameLoads) {
    QImage src(30, 12, QImage::Format_RGB32);
    src.fill(QColor(10, 120, 250));
    QString p = path("mpicture/7.jpg");
    ASSERT_TRUE(QDir().mkpath(path("mpicture")));
    ASSERT_TRUE(src.save(p, "BMP"));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the first two bytes are passed, which is enough to recognise the BMP signature.
    EXPECT_TRUE(kit::looksLikeBmp(f.read(2)));
    f.close();
    QString error;
    auto img = kit::loadPicture(p, &error);
    ASSERT_TRUE(img) << error.toStdString();
    EXPECT_EQ(img->size(), QSize(30, 12));
    // A tolerance of 0 holds because BMP stores pixels without loss.
    expectNear(img->pixel(3, 3), QColor(10, 120, 250), 0);
}

// Broken files give an error text and the process goes on.
TEST_F(PictureTest, BrokenFilesReportErrors) {
    QByteArray good = makeJpeg(64, 64, 3, {1, 2, 3});
    struct Case {
        const char* name;
        QByteArray data;
        const char* expectedPart;
    };
    QByteArray garbage("\xFF\xD8");
    // The formula gives a fixed, repeatable byte sequence after the two SOI bytes.
    for (int i = 0; i < 300; ++i) garbage.append(char((i * 37 + 11) & 0xFF));
    const Case cases[] = {
        {"truncated header", good.left(40), "JPEG 图片错误"},
        {"truncated data", good.left(good.size() - good.size() / 3), "JPEG 图片错误"},
        {"garbage after SOI", garbage, "JPEG 图片错误"},
        {"text file", QByteArray("not a picture at all"), "不能识别的图片格式"},
        {"bmp header only", QByteArray("BM\x10\x00", 4), "不能识别的图片格式"},
        {"empty", QByteArray(), "图片数据为空"},
    };
    // Every case overwrites the same file, so each load sees only that case's bytes.
    for (const Case& c : cases) {
        QString p = write("broken.jpg", c.data);
        QString error;
        auto img = kit::loadPicture(p, &error);
        EXPECT_FALSE(img) << c.name;
        // Every failure message starts with the file's path and ": ", followed by the cause.
        EXPECT_TRUE(error.startsWith(p + ": ")) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expectedPart))) << c.name << ": " << error.toStdString();
    }
    // The good picture still decodes after the failures.
    EXPECT_TRUE(kit::decodeJpeg(good));
}

TEST_F(PictureTest, MissingFileReportsCannotOpen) {
    QString error;
    QString p = path("picture/photo/9.jpg");
    EXPECT_FALSE(kit::loadPicture(p, &error));
    // A file that cannot be opened gives a different form of message: the path comes after a
    // leading phrase rather than first.
    EXPECT_TRUE(error.startsWith(QStringLiteral("不能打开图片文件 ") + p)) << error.toStdString();
    // Without an error pointer it still just returns nothing.
    EXPECT_FALSE(kit::loadPicture(p));
}

} // namespace
