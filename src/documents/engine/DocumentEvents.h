#pragma once
// After a document command has committed, the service announces which document of which
// family changed, so that the open lists and viewers of that family read their rows again.
#include <QObject>
#include <QString>

namespace documents {

class DocumentEvents : public QObject {
    Q_OBJECT
public:
    static DocumentEvents& instance();
    // Announces a committed change (headerTable names the family).
    void notify(const QString& headerTable, const QString& key);

signals:
    void changed(const QString& headerTable, const QString& key);
};

} // namespace documents
