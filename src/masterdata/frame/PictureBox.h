#pragma once
// The picture of a master edit window (materials, products): the record's picture shown
// stretched, fitted into its frame while "图片自适应大小" is ticked, hidden when the record has
// none. "选择图片" takes a JPG or BMP file for the record shown; the edit window copies it into
// the picture folder when it saves.
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <optional>

class QCheckBox;

namespace masterdata {

class PictureBox : public QLabel {
    Q_OBJECT
public:
    // frame: where the picture sits when it is not fitted, and the box it is fitted into.
    // fit: the window's "图片自适应大小" check box.
    PictureBox(QWidget* parent, const QRect& frame, QCheckBox* fit);

    // Shows a picture (fitted when the check box is ticked); none hides the box.
    void showPicture(const std::optional<QImage>& picture);
    const QImage& picture() const { return image_; }

    // The file chosen for the record shown (empty: none).
    QString chosen() const { return chosen_; }
    void forget() { chosen_.clear(); }
    // Takes a chosen file: a name that does not end in JPG or BMP is refused with its last three
    // characters followed by "不是JPG或BMP图片" and the picture stays as it is.
    bool choose(const QString& file);
    // "选择图片": the open-picture dialog, then choose(); a cancelled dialog changes nothing.
    void chooseClick();

private:
    void fit();
    QRect frame_;
    QPointer<QCheckBox> fitBox_;
    QImage image_;
    QString chosen_;
};

} // namespace masterdata
