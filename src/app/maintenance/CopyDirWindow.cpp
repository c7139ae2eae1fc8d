#include "app/maintenance/CopyDirWindow.h"

#include "app/maintenance/Backup.h"
#include "kit/sys/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace app::maintenance {

namespace {
Tfrcopydir* g_frcopydir = nullptr;
}

Tfrcopydir* frcopydir() { return g_frcopydir; }

Tfrcopydir::Tfrcopydir(Tfrdm& dm, QWidget* parent)
    : CentredWindow(QStringLiteral("Tfrcopydir"), QStringLiteral("数据备份恢复-请慎重选择!"), parent), dm_(dm) {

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
    v->addLayout(head);
    v->addWidget(DirectoryListBox1, 1);
    v->addWidget(Label3);
    v->addWidget(Edit1);
    v->addLayout(buttons);
    v->addWidget(StatusBar1);

    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Tfrcopydir::DirectoryListBox1Change);
    // The folders are read in the background: the chosen one shows once its parent is read.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& dir) {
        if (folder_ == dir || folder_.startsWith(dir + QLatin1Char('/')) || dir == QFileInfo(folder_).absolutePath()) revealFolder();
    });
    connect(Button1, &QPushButton::clicked, this, &Tfrcopydir::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfrcopydir::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &Tfrcopydir::Button4Click);

    setFolder(Backup::defaultFolder());
    g_frcopydir = this;
}

Tfrcopydir::~Tfrcopydir() {
    if (g_frcopydir == this) g_frcopydir = nullptr;
}

QString Tfrcopydir::folder() const { return folder_; }

void Tfrcopydir::setFolder(const QString& path) {
    folder_ = QDir::cleanPath(QDir(path).absolutePath());
    revealFolder();
    Edit1->setText(QDir::toNativeSeparators(folder_));
}

void Tfrcopydir::revealFolder() {
    QModelIndex idx = model_->index(folder_);
    if (!idx.isValid()) return;
    QSignalBlocker block(DirectoryListBox1->selectionModel());
    for (QModelIndex p = idx.parent(); p.isValid(); p = p.parent()) DirectoryListBox1->expand(p);
    DirectoryListBox1->setCurrentIndex(idx);
    DirectoryListBox1->scrollTo(idx, QAbstractItemView::PositionAtCenter);
}

void Tfrcopydir::FormShow() { setFolder(Backup::defaultFolder()); }

void Tfrcopydir::DirectoryListBox1Change() {
    QModelIndex idx = DirectoryListBox1->currentIndex();
    if (!idx.isValid()) return;
    folder_ = model_->filePath(idx);
    Edit1->setText(QDir::toNativeSeparators(folder_));
}

void Tfrcopydir::Button1Click() {
    if (Backup::backupTo(dm_, folder()) != CopyOutcome::Cancelled) close();
}

void Tfrcopydir::Button2Click() {
    if (Backup::restoreFrom(dm_, folder()) != CopyOutcome::Cancelled) close();
}

void Tfrcopydir::Button4Click() { close(); }

} // namespace app::maintenance
