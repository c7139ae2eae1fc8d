#include "kit/ui/Application.h"

#include "kit/sys/Errors.h"

#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace kit::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

QString senderNameOf(const QObject* receiver) {
    if (!receiver) return QString();
    return QString::fromLatin1(receiver->metaObject()->className());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const kit::Abort&) {
        return false;
    } catch (const std::exception& e) {
        kit::reportError(e, senderNameOf(receiver));
        return false;
    } catch (...) {
        kit::reportError(std::runtime_error("unknown error"), senderNameOf(receiver));
        return false;
    }
}

QTranslator* installChineseUi() {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei")});
    QApplication::setFont(font);
    auto* tr = new QTranslator(QCoreApplication::instance());
    if (!tr->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tr;
        return nullptr;
    }
    QCoreApplication::installTranslator(tr);
    return tr;
}

} // namespace kit::ui
