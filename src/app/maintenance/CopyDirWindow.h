#pragma once
// The backup and restore window "数据备份恢复-请慎重选择!": a folder chooser, the chosen
// folder shown read-only, and the buttons that copy the working database there or back.
#include "app/maintenance/CentredWindow.h"

#include <QVector>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeView;

namespace app {
class Tfrdm;
}

namespace app::maintenance {

// A disk the backup can go to: a mounted file system that can be written.
struct BackupDisk {
    QString root;          // where it is mounted ("/", "/media/user/U盘")
    QString label;         // its volume label; may be empty
    bool removable = false;
};
// The disks of this computer a backup can go to, removable ones (USB disks, cards, anything
// mounted under /media or /run/media) first, each group in mount order.
QVector<BackupDisk> backupDisks();

class Tfrcopydir : public CentredWindow {
    Q_OBJECT
public:
    explicit Tfrcopydir(Tfrdm& dm, QWidget* parent = nullptr);
    ~Tfrcopydir() override;

    QLabel* Label1;                 // "选择数据备份磁盘"
    QComboBox* DriveComboBox1;      // the disks, bound to the folder list
    QLabel* Label2;                 // "选择数据备份位置"
    QLabel* Label4;                 // "请慎重操作!"
    QTreeView* DirectoryListBox1;   // the folder chooser
    QLabel* Label3;                 // "你选择的数据备份位置是："
    QLineEdit* Edit1;               // the chosen folder, read-only
    QPushButton* Button1;           // "开始备份"
    QPushButton* Button2;           // "开始恢复"
    QPushButton* Button4;           // "取消"
    QStatusBar* StatusBar1;

    // The folder chosen in the folder list.
    QString folder() const;
    void setFolder(const QString& path);

public slots:
    void FormShow();
    void DirectoryListBox1Change();
    void DriveComboBox1Change();   // the folder list goes to the chosen disk
    void Button1Click();
    void Button2Click();
    void Button4Click();

protected:
    void firstShown() override { FormShow(); }

private:
    // Selects the chosen folder in the folder list, its parents open, scrolled into view.
    void revealFolder();
    // The disk box shows the disk that holds the chosen folder.
    void showDiskOfFolder();
    // The index of the disk that holds a folder in the disk box (-1: none).
    int diskOf(const QString& path) const;
    Tfrdm& dm_;
    QFileSystemModel* model_;
    QString folder_;
};

// The backup and restore window while it is open (null otherwise).
Tfrcopydir* frcopydir();

} // namespace app::maintenance
