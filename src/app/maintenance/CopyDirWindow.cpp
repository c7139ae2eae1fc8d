/*
 * Lists the writable mounted disks, removable ones first, and lets the user pick a backup folder
 * in a directory tree tied to a disk box. The chosen folder goes to Backup::backupTo or
 * Backup::restoreFrom. folder_ is the single state that the tree, the read-only edit and the disk
 * box follow. setFolder and a tree selection change it, and revealFolder and showDiskOfFolder
 * bring the other widgets into line with their signals blocked. While the window exists, frcopydir
 * returns it.
 */
#include "app/maintenance/CopyDirWindow.h"

#include "app/maintenance/Backup.h"
#include "kit/sys/Errors.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace app::maintenance {

namespace {
// Set at the end of the constructor and cleared only by the window it points to, so when a second
// window has replaced it, the first one's destruction leaves it alone.
Tfrcopydir* g_frcopydir = nullptr;

// Whether the block device a file system is mounted from says it is removable (the flag is
// kept on the disk, a partition's parent).
bool removableDevice(const QString& device) {
    if (!device.startsWith(QLatin1String("/dev/"))) return false;
    // The device is resolved through links to its kernel name, for example /dev/sdb1 gives sdb1.
    // File systems without a /dev device count as not removable.
    const QString dev = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    if (dev.isEmpty()) return false;
    QDir block(QFileInfo(QStringLiteral("/sys/class/block/") + dev).canonicalFilePath());
    // Up to two folders are tried: the device's own sysfs folder, then its parent, the whole disk.
    // The first readable removable file decides.
    for (int up = 0; up < 2 && block.exists(); ++up, block.cdUp()) {
        QFile flag(block.filePath(QStringLiteral("removable")));
        if (flag.open(QIODevice::ReadOnly)) return flag.readAll().trimmed() == "1";
    }
    return false;
}

QString diskText(const BackupDisk& d) {
    return d.label.isEmpty() ? QDir::toNativeSeparators(d.root)
                             : QStringLiteral("%1 [%2]").arg(QDir::toNativeSeparators(d.root), d.label);
}
} // namespace

QVector<BackupDisk> backupDisks() {
    QVector<BackupDisk> disks;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        // Volumes that are not valid, not ready or mounted read-only cannot take a backup and are
        // left out.
        if (!v.isValid() || !v.isReady() || v.isReadOnly()) continue;
        BackupDisk d;
        d.root = QDir::cleanPath(v.rootPath());
        d.label = v.name();
        d.removable = removableDevice(QString::fromLocal8Bit(v.device())) || d.root.startsWith(QLatin1String("/media/")) ||
                      d.root.startsWith(QLatin1String("/run/media/"));
        disks.append(d);
    }
    std::stable_partition(disks.begin(), disks.end(), [](const BackupDisk& d) { return d.removable; });
    return disks;
}

Tfrcopydir* frcopydir() { return g_frcopydir; }

Tfrcopydir::Tfrcopydir(Tfrdm& dm, QWidget* parent)
    : CentredWindow(QStringLiteral("Tfrcopydir"), QStringLiteral("数据备份恢复-请慎重选择!"), parent), dm_(dm) {

    Label1 = new QLabel(QStringLiteral("选择数据备份磁盘"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    // Each item shows the root with its label, such as "/media/u [BACKUP]". The item keeps the
    // bare root as its data, which diskOf compares against.
    for (const BackupDisk& d : backupDisks()) DriveComboBox1->addItem(diskText(d), d.root);
    Label1->setBuddy(DriveComboBox1);

    Label2 = new QLabel(QStringLiteral("选择数据备份位置"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label4 = new QLabel(QStringLiteral("请慎重操作!"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("QLabel { color: white; background: red; font-weight: bold; padding: 2px; }"));

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(model_);
    // Only the name column stays; the model's other columns are hidden.
    for (int c = 1; c < model_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->header()->hide();
    DirectoryListBox1->setMinimumSize(360, 260);
    Label2->setBuddy(DirectoryListBox1);

    Label3 = new QLabel(QStringLiteral("你选择的数据备份位置是："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Label3->setBuddy(Edit1);

    Button1 = new QPushButton(QStringLiteral("开始备份"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("开始恢复"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button4 = new QPushButton(QStringLiteral("取消"), this);
    Button4->setObjectName(QStringLiteral("Button4"));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    auto* status = new QLabel(QStringLiteral("将数据复制到备份位置或从备份位置复制到工作位置。"), StatusBar1);
    StatusBar1->addWidget(status, 1);

    auto* head = new QHBoxLayout;
    head->addWidget(Label2);
    head->addStretch(1);
    head->addWidget(Label4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button4);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(DriveComboBox1);
    v->addLayout(head);
    v->addWidget(DirectoryListBox1, 1);
    v->addWidget(Label3);
    v->addWidget(Edit1);
    v->addLayout(buttons);
    v->addWidget(StatusBar1);

    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Tfrcopydir::DirectoryListBox1Change);
    connect(DriveComboBox1, &QComboBox::activated, this, &Tfrcopydir::DriveComboBox1Change);
    // The folders are read in the background: the chosen one shows once its parent is read.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& dir) {
        // The index of folder_ may not exist until its path is loaded. Each directoryLoaded for
        // the folder, one of its ancestors or its parent tries revealFolder again. Example: with
        // folder_ at /home/a/bak, a load of /home matches by the /home/ prefix.
        if (folder_ == dir || folder_.startsWith(dir + QLatin1Char('/')) || dir == QFileInfo(folder_).absolutePath()) revealFolder();
    });
    connect(Button1, &QPushButton::clicked, this, &Tfrcopydir::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfrcopydir::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &Tfrcopydir::Button4Click);

    // The default folder is set before the window is shown, and FormShow sets it again on the
    // first showing.
    setFolder(Backup::defaultFolder());
    g_frcopydir = this;
}

Tfrcopydir::~Tfrcopydir() {
    if (g_frcopydir == this) g_frcopydir = nullptr;
}

QString Tfrcopydir::folder() const { return folder_; }

void Tfrcopydir::setFolder(const QString& path) {
    // Paths are made absolute and cleaned, so diskOf and the directoryLoaded check compare like
    // forms.
    folder_ = QDir::cleanPath(QDir(path).absolutePath());
    revealFolder();
    Edit1->setText(QDir::toNativeSeparators(folder_));
    showDiskOfFolder();
}

int Tfrcopydir::diskOf(const QString& path) const {
    // The disk mounted deepest above the folder.
    int best = -1, depth = -1;
    // Example: with roots "/" and "/media/u", the path /media/u/bak picks the /media/u item, since
    // 8 characters beat 1. /media/u2 is not held by /media/u because a '/' must follow the root.
    for (int i = 0; i < DriveComboBox1->count(); ++i) {
        const QString root = DriveComboBox1->itemData(i).toString();
        const bool holds = root == QLatin1String("/") || path == root || path.startsWith(root + QLatin1Char('/'));
        if (holds && int(root.size()) > depth) {
            best = i;
            depth = int(root.size());
        }
    }
    return best;
}

void Tfrcopydir::showDiskOfFolder() {
    // Signals are blocked while the box is set from code. An index of -1 (no disk found) leaves
    // the box without a current item.
    QSignalBlocker block(DriveComboBox1);
    DriveComboBox1->setCurrentIndex(diskOf(folder_));
}

void Tfrcopydir::DriveComboBox1Change() {
    const QString root = DriveComboBox1->currentData().toString();
    // A folder on the chosen disk stays chosen; otherwise the folder list goes to its top.
    if (root.isEmpty() || diskOf(folder_) == DriveComboBox1->currentIndex()) return;
    setFolder(root);
}

void Tfrcopydir::revealFolder() {
    QModelIndex idx = model_->index(folder_);
    // An invalid index means the folder is not yet loaded in the model; directoryLoaded calls this
    // again later.
    if (!idx.isValid()) return;
    // Blocking the selection model keeps setCurrentIndex from calling DirectoryListBox1Change and
    // overwriting folder_ with the model's path.
    QSignalBlocker block(DirectoryListBox1->selectionModel());
    for (QModelIndex p = idx.parent(); p.isValid(); p = p.parent()) DirectoryListBox1->expand(p);
    DirectoryListBox1->setCurrentIndex(idx);
    DirectoryListBox1->scrollTo(idx, QAbstractItemView::PositionAtCenter);
}

void Tfrcopydir::FormShow() { setFolder(Backup::defaultFolder()); }

void Tfrcopydir::DirectoryListBox1Change() {
    QModelIndex idx = DirectoryListBox1->currentIndex();
    if (!idx.isValid()) return;
    // A folder the user picks in the tree becomes folder_ exactly as the model gives it, and the
    // edit and the disk box follow.
    folder_ = model_->filePath(idx);
    Edit1->setText(QDir::toNativeSeparators(folder_));
    showDiskOfFolder();
}

void Tfrcopydir::Button1Click() {
    // The window closes on any outcome except Cancelled.
    if (Backup::backupTo(dm_, folder()) != CopyOutcome::Cancelled) close();
}

void Tfrcopydir::Button2Click() {
    if (Backup::restoreFrom(dm_, folder()) != CopyOutcome::Cancelled) close();
}

void Tfrcopydir::Button4Click() { close(); }

} // namespace app::maintenance
