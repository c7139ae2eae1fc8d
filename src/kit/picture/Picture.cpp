/*
 * Turns picture bytes or a picture file into a QImage, with a readable error text on failure. JPEG
 * data is decoded by libjpeg over an in-memory source whose error manager longjmps back into
 * decodeInto, so a corrupt or truncated file becomes an error message instead of ending the
 * program. Other formats go through QImageReader. Every public function returns std::nullopt on
 * failure and writes the reason only when the caller passes an error pointer.
 */
#include "kit/picture/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace kit {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: ours jumps back
// into decodeInto with the library's message.
struct ErrorManager {
    // pub must stay first: libjpeg holds a pointer to it, and onErrorExit casts that pointer back
    // to the whole ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    // Control resumes at the setjmp in decodeInto, which then returns 1.
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    // Warnings about corrupt data are tolerated (the picture still shows); trace messages are
    // dropped. Nothing is written to stderr.
    if (level < 0) cinfo->err->num_warnings++;
}

// A source over a memory block. Running out of data is a fatal error: a cut-off file is
// reported rather than shown half grey.
void srcInit(j_decompress_ptr) {}
boolean srcFill(j_decompress_ptr cinfo) {
    // The whole block is handed over at once, so a request for more data means the file ended
    // early; ERREXIT does not return.
    ERREXIT(cinfo, JERR_INPUT_EOF);
    return FALSE;
}
void srcSkip(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* src = cinfo->src;
    if (count <= 0) return;
    // A skip past the end of the data is fatal for the same reason.
    if (static_cast<size_t>(count) > src->bytes_in_buffer) ERREXIT(cinfo, JERR_INPUT_EOF);
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}
void srcTerm(j_decompress_ptr) {}

// Decodes into *out. Holds no C++ object with a destructor while libjpeg may jump out of it.
bool decodeInto(const unsigned char* data, size_t size, QImage* out, char* message) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_source_mgr src;
    // Zeroed so that, if creation itself fails, the destroy call in the error path finds no memory
    // manager and does nothing.
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onErrorExit;
    err.pub.emit_message = onMessage;
    err.message[0] = 0;
    // setjmp returns 0 when first called and nonzero after a jump from onErrorExit.
    if (setjmp(err.jump)) {
        // The caller's buffer holds JMSG_LENGTH_MAX bytes, so the copy is cut one short and
        // terminated.
        std::strncpy(message, err.message, JMSG_LENGTH_MAX - 1);
        message[JMSG_LENGTH_MAX - 1] = 0;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    src.next_input_byte = data;
    src.bytes_in_buffer = size;
    src.init_source = srcInit;
    src.fill_input_buffer = srcFill;
    src.skip_input_data = srcSkip;
    src.resync_to_restart = jpeg_resync_to_restart;
    src.term_source = srcTerm;
    cinfo.src = &src;

    jpeg_read_header(&cinfo, TRUE);
    bool inverted = false;
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        // Adobe applications store CMYK inverted (0 = full ink) and mark such files.
        inverted = cinfo.saw_Adobe_marker;
        break;
    default:
        cinfo.out_color_space = JCS_RGB;
        break;
    }
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width);
    const int h = static_cast<int>(cinfo.output_height);
    const int comps = cinfo.output_components;
    // One component gives Grayscale8 and three give RGB888, layouts that match libjpeg's rows byte
    // for byte; four are converted to RGB32 pixel by pixel below.
    QImage::Format fmt = comps == 1 ? QImage::Format_Grayscale8
                       : comps == 3 ? QImage::Format_RGB888
                                    : QImage::Format_RGB32;
    *out = QImage(w, h, fmt);
    // QImage gives a null image when it cannot allocate the pixels, for example for absurd
    // dimensions in a header.
    if (out->isNull()) {
        std::snprintf(message, JMSG_LENGTH_MAX, "picture too large (%d x %d)", w, h);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (comps == 1 || comps == 3) {
        while (cinfo.output_scanline < cinfo.output_height) {
            // Each row is decoded straight into the image's own scan line, so padding at the end
            // of a line does not matter.
            JSAMPROW row = out->scanLine(static_cast<int>(cinfo.output_scanline));
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
    } else if (comps == 4) {
        // The one-row buffer comes from libjpeg's image pool and is freed with the decompressor,
        // so no C++ object is left behind if a jump happens.
        JSAMPARRAY buf = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                     cinfo.output_width * 4, 1);
        while (cinfo.output_scanline < cinfo.output_height) {
            const int y = static_cast<int>(cinfo.output_scanline);
            jpeg_read_scanlines(&cinfo, buf, 1);
            auto* dst = reinterpret_cast<QRgb*>(out->scanLine(y));
            const JSAMPLE* p = buf[0];
            for (int x = 0; x < w; ++x, p += 4) {
                int c = p[0], m = p[1], yy = p[2], k = p[3];
                // Without the Adobe marker the samples count ink, so they are flipped: c = 51
                // becomes 204, and with k = 0 (no black ink, 255 after the flip) red is 204 * 255
                // / 255 = 204.
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    yy = 255 - yy;
                    k = 255 - k;
                }
                // Here c, m, y, k hold 255 minus the ink: the light that is left.
                dst[x] = qRgb(c * k / 255, m * k / 255, yy * k / 255);
            }
        }
    } else {
        std::snprintf(message, JMSG_LENGTH_MAX, "unsupported number of colour components: %d", comps);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

} // namespace

bool looksLikeJpeg(const QByteArray& data) {
    // Every JPEG begins with the start-of-image marker FF D8.
    return data.size() >= 2 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8;
}

bool looksLikeBmp(const QByteArray& data) { return data.startsWith("BM"); }

std::optional<QImage> decodeJpeg(const QByteArray& data, QString* error) {
    if (data.isEmpty()) {
        setError(error, QStringLiteral("图片数据为空"));
        return std::nullopt;
    }
    QImage img;
    char message[JMSG_LENGTH_MAX] = {0};
    if (!decodeInto(reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()), &img, message)) {
        setError(error, QStringLiteral("JPEG 图片错误: %1").arg(QString::fromLocal8Bit(message)));
        return std::nullopt;
    }
    // RGB888 output is converted so that both colour paths give RGB32.
    if (img.format() == QImage::Format_RGB888) img = img.convertToFormat(QImage::Format_RGB32);
    return img;
}

std::optional<QImage> decodePicture(const QByteArray& data, QString* error) {
    if (data.isEmpty()) {
        setError(error, QStringLiteral("图片数据为空"));
        return std::nullopt;
    }
    if (looksLikeJpeg(data)) return decodeJpeg(data, error);
    // QBuffer needs a modifiable array, so it wraps a local copy instead of the caller's const
    // data.
    QByteArray copy = data;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    // BMP data gets an explicit format hint; for anything else the reader goes by content alone.
    QImageReader reader(&buf, looksLikeBmp(data) ? QByteArray("bmp") : QByteArray());
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull()) {
        setError(error, QStringLiteral("不能识别的图片格式: %1").arg(reader.errorString()));
        return std::nullopt;
    }
    return img;
}

std::optional<QImage> loadPicture(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("不能打开图片文件 %1: %2").arg(path, f.errorString()));
        return std::nullopt;
    }
    // An empty file reaches decodePicture and fails there as empty data.
    QByteArray data = f.readAll();
    QString why;
    auto img = decodePicture(data, &why);
    // The path is added only to decoding errors, because the error for a file that cannot be
    // opened already names it.
    if (!img) setError(error, QStringLiteral("%1: %2").arg(path, why));
    return img;
}

} // namespace kit
