/*
 * Draws text, rectangles and pictures onto one QImage. Callers give positions in unscaled units:
 * rectangles and picture positions are multiplied by scale_, text goes through a scaled painter,
 * and pictures are enlarged when read. Pictures are PNG files from the program's resources, kept
 * by id in two stores, one opaque and one with white made transparent, so that a store reads a
 * picture only on its first use.
 */
#include "frontends/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "frontends/qt/classic_look.h"
#include "ui/picture_files.h"

namespace volpara {

namespace {

// Qt hands a picture of a hundred rows or more to a pool of threads to draw, which it first has
// to start: more time than the drawing of the game's small pictures takes.
constexpr int stripHeight = 64;

}  // namespace

// An id without a file name gives an empty path, which readPicture() turns into a null image.
QString picturePath(int id) {
    const std::string file = pictureFileName(id);
    return file.empty() ? QString() : QStringLiteral(":/pictures/") + QString::fromStdString(file);
}

QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    // With detection off the reader tries only the PNG format; a failed read gives a null image.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The surface is sized with the clamped scale_, not the argument, so scale_ has to be declared
// before surface_. At scale 2, 320 by 200 units become 640 by 400 pixels.
QtCanvas::QtCanvas(int scale, int surfaceWidth, int surfaceHeight)
    : scale_(std::clamp(scale, 1, 8)),
      surface_(surfaceWidth * scale_, surfaceHeight * scale_, QImage::Format_RGB32),
      font_(windowFont()) {
    surface_.fill(buttonFaceColor);
}

void QtCanvas::fillButtonFace(Rect r) {
    QPainter p(&surface_);
    // right and bottom lie just outside the rectangle. At scale 3, left 10 and right 14 fill 12
    // pixels from x = 30.
    p.fillRect(QRect(r.left * scale_, r.top * scale_, (r.right - r.left) * scale_,
                     (r.bottom - r.top) * scale_),
               buttonFaceColor);
}

void QtCanvas::fill(Rect r, Ink ink) {
    QPainter p(&surface_);
    p.fillRect(QRect(r.left * scale_, r.top * scale_, (r.right - r.left) * scale_,
                     (r.bottom - r.top) * scale_),
               ink == Ink::Black ? Qt::black : Qt::white);
}

void QtCanvas::fillRects(std::span<const Rect> rects, Colour colour) {
    QPainter p(&surface_);
    const QColor c(colour.red, colour.green, colour.blue);
    for (const Rect& r : rects)
        p.fillRect(QRect(r.left * scale_, r.top * scale_, (r.right - r.left) * scale_,
                         (r.bottom - r.top) * scale_),
                   c);
}

void QtCanvas::drawTextAt(int x, int y, const QString& text) {
    QPainter p(&surface_);
    // From here on the painter takes unscaled units, so x, y and the metrics below are not
    // multiplied by scale_.
    p.scale(scale_, scale_);
    p.setFont(font_);
    const QFontMetrics metrics(font_, &surface_);
    // Opaque like the window's canvas: the cell behind the text is button face.
    p.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), buttonFaceColor);
    p.setPen(Qt::black);
    // `y` is the top of the text cell, but QPainter places text by its baseline, hence the ascent.
    p.drawText(QPoint(x, y + metrics.ascent()), text);
}

void QtCanvas::drawText(int x, int y, const std::string& text) {
    drawTextAt(x, y, QString::fromStdString(text));
}

void QtCanvas::drawTextRightAligned(int right, int y, const std::string& text) {
    const QString t = QString::fromStdString(text);
    // Measured with the same font and surface as in drawTextAt(), so that the text's cell ends at
    // `right`.
    const QFontMetrics metrics(font_, &surface_);
    drawTextAt(right - metrics.horizontalAdvance(t), y, t);
}

QImage QtCanvas::readPicture(int id) const {
    QImage image;
    if (const QString path = picturePath(id); !path.isEmpty()) image = readPng(path);
    if (!image.isNull()) {
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
        if (scale_ > 1)
            image =
                image.scaled(image.size() * scale_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return image;
}

const QImage& QtCanvas::picture(int id) {
    auto it = pictures_.find(id);
    if (it != pictures_.end()) return it->second;
    // A null image is stored as well, so a picture that cannot be read is not tried again at each
    // drawing.
    return pictures_.emplace(id, readPicture(id)).first->second;
}

const QImage& QtCanvas::transparentPicture(int id) {
    auto it = transparent_.find(id);
    if (it != transparent_.end()) return it->second;
    // Read for itself: a picture drawn only with white see-through need not be kept opaque too.
    QImage image = readPicture(id);
    image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The mask ignores the alpha byte. Only exact white becomes transparent; 0xfffffe
            // stays opaque. A null image has height 0 and skips the loops.
            if ((line[x] & 0xffffff) == 0xffffff) line[x] = 0;
        }
    }
    return transparent_.emplace(id, std::move(image)).first->second;
}

void QtCanvas::drawPicture(int id, int x, int y, bool whiteTransparent) {
    const QImage& image = whiteTransparent ? transparentPicture(id) : picture(id);
    if (image.isNull()) return;
    QPainter p(&surface_);
    p.setCompositionMode(whiteTransparent ? QPainter::CompositionMode_SourceOver
                                          : QPainter::CompositionMode_Source);
    // Each strip stays below the hundred rows named above: 150 rows are drawn as 64, 64 and 22.
    // `top` counts pixels of the already enlarged image, so it is added after scaling `y`.
    for (int top = 0; top < image.height(); top += stripHeight) {
        const QRect strip(0, top, image.width(), std::min(stripHeight, image.height() - top));
        p.drawImage(QPoint(x * scale_, y * scale_ + top), image, strip);
    }
}

void QtCanvas::drawPicturePart(int id, Rect source, int x, int y, RasterOp op) {
    const QImage& image = picture(id);
    // An empty or inverted source draws nothing.
    if (image.isNull() || source.right <= source.left || source.bottom <= source.top) return;
    QPainter p(&surface_);
    switch (op) {
        case RasterOp::Copy:
            p.setCompositionMode(QPainter::CompositionMode_Source);
            break;
        // With And, white in the picture leaves the surface as it is and black blackens it; with
        // Or, black leaves it and white whitens it. A mask drawn with And and then a picture with
        // Or thus give a shape with see-through surroundings.
        case RasterOp::And:
            p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            break;
        case RasterOp::Or:
            p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            break;
    }
    // The stored picture is already enlarged, so the source rectangle is scaled just like the
    // target position.
    const QRect from(source.left * scale_, source.top * scale_,
                     (source.right - source.left) * scale_, (source.bottom - source.top) * scale_);
    p.drawImage(QPoint(x * scale_, y * scale_), image, from);
}

}  // namespace volpara
