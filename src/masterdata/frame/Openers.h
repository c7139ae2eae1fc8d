#pragma once
// How a master-data module gives the main window the opener of one of its windows: the window
// is made on the data module and told which window opened it (it enables that one again when
// it closes).
#include "app/DataModule.h"
#include "app/Openers.h"

#include <QWidget>

namespace masterdata {

template <class Window>
void registerOpener(const QString& windowClass) {
    app::OpenerRegistry::addWindow(windowClass, [](QWidget* owner) -> QWidget* {
        auto* w = new Window(app::requireFrdm());
        w->setOpener(owner);
        return w;
    });
}

} // namespace masterdata
