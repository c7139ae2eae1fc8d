// The program body: the application, the main window, the data module, the date picker and
// the error window, in this order; then the event loop until the main window closes.
#include "app/DataModule.h"
#include "app/Dialogs.h"
#include "app/ErrorWindow.h"
#include "app/MainWindow.h"
#include "app/Openers.h"
#include "app/Pictures.h"
#include "program/Windows.h"
#include "kit/ui/Application.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"


int main(int argc, char** argv) {
    kit::ui::Application application(argc, argv);
    kit::ui::installChineseUi();
    kit::ui::setAppTitle(QStringLiteral("Tuvaro软件"));
    application.setWindowIcon(app::pictures::programIcon());
    program::registerWindows();

    app::Tfrmain frmain;
    if (!frmain.created()) return 0;
    app::Tfrdm frdm;
    app::Tfrpickdate frpickdate;
    app::setFrpickdate(&frpickdate);
    app::TFrm_ErrorMessage errorWindow;

    kit::ui::maximize(&frmain);
    frmain.show();
    const int rc = application.exec();
    app::setFrpickdate(nullptr);
    return rc;
}
