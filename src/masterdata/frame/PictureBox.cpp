/*
 * Shows a record's picture in a label that stretches its pixmap over its geometry, which starts at
 * frame_, and hides the label when there is no picture. choose() checks a file's name, keeps it as
 * chosen_ and shows the loaded picture; chooseClick() gets that name from the open dialog. The fit
 * check box refits only when it is ticked, and showPicture() refits each new picture while it
 * stays ticked.
 */
#include "masterdata/frame/PictureBox.h"

#include "kit/picture/Picture.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Pictures.h"

#include <QCheckBox>

namespace masterdata {

PictureBox::PictureBox(QWidget* parent, const QRect& frame, QCheckBox* fit)
    : QLabel(parent), frame_(frame), fitBox_(fit) {
    setObjectName(QStringLiteral("Image1"));
    setScaledContents(true);
    setGeometry(frame_);
    hide();
    // Unticking leaves the picture as it stands.
    if (fit) connect(fit, &QCheckBox::toggled, this, [this](bool on) { if (on) this->fit(); });
}

void PictureBox::fit() {
    // A hidden box or a null image keeps its current geometry, so fit() does nothing until a
    // picture is shown.
    if (isHidden() || image_.isNull()) return;
    setGeometry(pictures::fitPicture(image_.size(), frame_));
}

void PictureBox::showPicture(const std::optional<QImage>& picture) {
    if (!picture || picture->isNull()) {
        image_ = QImage();
        clear();
        hide();
        return;
    }
    image_ = *picture;
    setPixmap(QPixmap::fromImage(image_));
    show();
    if (fitBox_ && fitBox_->isChecked()) fit();
}

bool PictureBox::choose(const QString& file) {
    if (auto refusal = pictures::pictureTypeRefusal(file)) {
        kit::ui::warning(*refusal);
        return false;
    }
    // chosen_ is kept even when the file cannot be decoded; the box is then hidden.
    chosen_ = file;
    showPicture(kit::loadPicture(file));
    return true;
}

void PictureBox::chooseClick() {
    auto file = kit::ui::prompter().openFile(QStringLiteral("选择图片"), QString(),
                                             QStringLiteral("图片 (*.jpg *.JPG *.jpeg *.bmp *.BMP);;所有文件 (*)"));
    if (!file || file->isEmpty()) return;
    choose(*file);
}

} // namespace masterdata
