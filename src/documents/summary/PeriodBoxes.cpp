#include "documents/summary/PeriodBoxes.h"

#include "app/Dialogs.h"
#include "app/admin/AdminUi.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace documents {

namespace {
QDate readBox(const QLineEdit* box) {
    const auto d = kit::db::Formats::parseDate(box->text().trimmed());
    if (!d) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(box->text()));
    return *d;
}
} // namespace

PeriodBoxes::PeriodBoxes(QWidget* window) : QObject(window) {
    auto box = [&](const char* name, const QString& caption, QLabel** label) {
        auto* e = new QLineEdit(window);
        e->setObjectName(QString::fromLatin1(name));
        e->setToolTip(QStringLiteral("双击选取日期"));
        e->setMaxLength(10);
        app::admin::allowOnly(e, app::admin::digits() + QLatin1Char('-'));
        e->installEventFilter(this);
        *label = new QLabel(caption, window);
        (*label)->setBuddy(e);
        return e;
    };
    MaskEdit1 = box("MaskEdit1", QStringLiteral("日期从"), &startLabel);
    MaskEdit2 = box("MaskEdit2", QStringLiteral("到"), &endLabel);
}

void PeriodBoxes::setPeriod(const Period& p) {
    MaskEdit1->setText(p.start.isValid() ? kit::db::Formats::formatDate(p.start) : QString());
    MaskEdit2->setText(p.end.isValid() ? kit::db::Formats::formatDate(p.end) : QString());
}

Period PeriodBoxes::period() const { return {readBox(MaskEdit1), readBox(MaskEdit2)}; }

QString PeriodBoxes::printedPeriod() const {
    return QStringLiteral("汇总日期从") + MaskEdit1->text() + QStringLiteral("到") + MaskEdit2->text();
}

void PeriodBoxes::checkOnLeave() { checking_ = true; }

bool PeriodBoxes::eventFilter(QObject* o, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box) return false;
    if (e->type() == QEvent::MouseButtonDblClick) {
        kit::guarded([box] { app::pickDateInto(box, QString()); }, box->window()->objectName());
        return true;
    }
    if (checking_ && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        if (!kit::db::Formats::parseDate(box->text().trimmed())) {
            kit::ui::warning(box->text() + QStringLiteral("是无效日期!"));
            QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
        }
    }
    return false;
}

} // namespace documents
