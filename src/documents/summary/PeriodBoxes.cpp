/*
 * Creates the two date boxes with their labels and converts between their text and a Period.
 * period() parses both boxes and throws for either one that holds no date. setPeriod writes dates
 * back, leaving a box empty for an invalid date. One event filter serves both boxes: a double
 * click opens the date picker, and after checkOnLeave, leaving a box whose text is no date warns
 * and gives the box the focus back.
 */
#include "documents/summary/PeriodBoxes.h"

#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QTimer>

namespace documents {

using masterdata::partners::DateBox;

namespace {
std::optional<QDate> dateOf(const DateBox* box) { return kit::db::Formats::parseDate(box->dateText()); }

QDate readBox(const DateBox* box) {
    const auto d = dateOf(box);
    // The message quotes the text as displayed, mask characters included.
    if (!d) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(box->displayText()));
    return *d;
}
} // namespace

PeriodBoxes::PeriodBoxes(QWidget* window) : QObject(window) {
    // Each box gets this object as its event filter; its label is parented to the window and made
    // the box's buddy.
    auto box = [&](const char* name, const QString& caption, QLabel** label) {
        auto* e = new DateBox(window);
        e->setObjectName(QString::fromLatin1(name));
        e->setToolTip(QStringLiteral("双击选取日期"));
        e->installEventFilter(this);
        *label = new QLabel(caption, window);
        (*label)->setBuddy(e);
        return e;
    };
    MaskEdit1 = box("MaskEdit1", QStringLiteral("日期从"), &startLabel);
    MaskEdit2 = box("MaskEdit2", QStringLiteral("到"), &endLabel);
}

void PeriodBoxes::setPeriod(const Period& p) {
    MaskEdit1->setDateText(p.start.isValid() ? kit::db::Formats::formatDate(p.start) : QString());
    MaskEdit2->setDateText(p.end.isValid() ? kit::db::Formats::formatDate(p.end) : QString());
}

Period PeriodBoxes::period() const { return {readBox(MaskEdit1), readBox(MaskEdit2)}; }

QString PeriodBoxes::printedPeriod() const {
    return QStringLiteral("汇总日期从") + MaskEdit1->dateText() + QStringLiteral("到") + MaskEdit2->dateText();
}

void PeriodBoxes::checkOnLeave() { checking_ = true; }

bool PeriodBoxes::eventFilter(QObject* o, QEvent* e) {
    auto* box = qobject_cast<DateBox*>(o);
    // Objects other than the date boxes pass through unhandled.
    if (!box) return false;
    if (e->type() == QEvent::MouseButtonDblClick) {
        kit::guarded([box] { box->pickDate(); }, box->window()->objectName());
        return true;
    }
    if (checking_ && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Switching windows or opening a popup is not a leave.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        if (!dateOf(box)) {
            kit::ui::warning(box->displayText() + QStringLiteral("是无效日期!"));
            // Deferred to the event loop, so the focus returns after it has finished moving to the
            // other control.
            QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
        }
    }
    // The focus-out is never consumed, so the box still handles its own events.
    return false;
}

} // namespace documents
