#include "window/qt/study_pane.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <iostream>

#include "window/control_table.h"
#include "window/qt/picture_view.h"
#include "window/study_layout.h"
#include "window/study_settings.h"
#include "window/study_texts.h"

namespace ordwell {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

StudyPane::StudyPane(FormWindow& window, ConversionServices services, QSettings& settings)
    : QWidget(&window.Ui()),
      QtStudySettings(settings),
      StudyPresenter(window.Form(), std::move(services), static_cast<QtStudySettings&>(*this)),
      window_(window) {
  setObjectName("StudyPane");
  BuildControls();
  ShowCommands();
  hide();
  QtFormUi& form = window_.Ui();
  form.setAcceptDrops(true);
  form.installEventFilter(this);

  auto shortcut = [&](const QString& text, QList<QKeySequence> keys, StudyCommand command) {
    auto* action = new QAction(text, &form);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, command] { Run(command); });
    form.addAction(action);
  };
  shortcut("Convert all", {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
           StudyCommand::kConvertAll);
  shortcut("Open SNIRF…", {QKeySequence(Qt::CTRL | Qt::Key_O)}, StudyCommand::kOpenSnirf);
  shortcut("Add files…", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)}, StudyCommand::kAddFiles);
  shortcut("Add folder…", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}, StudyCommand::kAddFolder);
}

StudyPane::~StudyPane() = default;

void StudyPane::BuildControls() {
  auto* buttons = new QHBoxLayout;
  for (const StudyCommandEntry& entry : kStudyCommands) {
    auto* b = new QPushButton(QString::fromUtf8(entry.caption), this);
    const StudyCommand command = entry.command;
    connect(b, &QPushButton::clicked, this, [this, command] { Run(command); });
    buttons->addWidget(b);
    if (*entry.keyName) b->setToolTip(QString::fromUtf8(entry.keyName));
    if (command == StudyCommand::kStop) b->setShortcut(QKeySequence(Qt::Key_Escape));
    buttons_[size_t(&entry - kStudyCommands.data())] = b;
  }
  buttons->addStretch(1);

  progress_ = new QLabel(this);
  progress_->setObjectName("StudyProgress");
  progress_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  table_ = new QTableWidget(0, int(kStudyColumns.size()), this);
  table_->setObjectName("StudyList");
  QStringList headers;
  for (const char* column : kStudyColumns) headers << column;
  table_->setHorizontalHeaderLabels(headers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });

  picture_ = new PictureView(this);
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  // The picture is wide: below the list, taking most of the height.
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(table_);
  split->addWidget(picture_);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 3);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 8);
  layout->addLayout(buttons);
  layout->addWidget(progress_);
  layout->addWidget(split, 1);
}

// The window grows below the form; the form keeps its place and size.
void StudyPane::ShowStudy() {
  QtFormUi& form = window_.Ui();
  form.setMinimumSize(kClientWidth, kClientHeight + kStudyMinimumHeight);
  form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  form.resize(std::max(form.width(), kStudyStartWidth), std::max(form.height(), kClientHeight + kStudyStartHeight));
  // Grown from the form's place: moved so that the whole window is on the screen.
  if (const QScreen* screen = form.screen()) {
    const QRect room = screen->availableGeometry();
    const QRect frame = form.frameGeometry();
    form.move(std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width())),
              std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height())));
  }
  FitBelowForm();
  show();
}

void StudyPane::FitBelowForm() {
  const QWidget& form = window_.Ui();
  setGeometry(0, kClientHeight, form.width(), std::max(0, form.height() - kClientHeight));
}

bool StudyPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_.Ui()) return false;
  switch (event->type()) {
    case QEvent::DragEnter: {
      auto* drag = static_cast<QDragEnterEvent*>(event);
      if (!Busy() && drag->mimeData()->hasUrls()) drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      std::vector<std::string> paths;
      for (const QUrl& url : drop->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
      if (!Busy()) AddPaths(paths);
      drop->acceptProposedAction();
      return true;
    }
    case QEvent::Close:
      if (CloseRequested()) return false;
      event->ignore();
      return true;
    case QEvent::Resize:
      if (isVisible()) FitBelowForm();
      return false;
    default:
      return false;
  }
}

void StudyPane::ShowRow(size_t row) {
  if (table_->rowCount() <= int(row)) table_->setRowCount(int(row) + 1);
  const StudyRecording& recording = List().Rows()[row];
  const auto cells = StudyRowCells(recording);
  for (int column = 0; column < int(cells.size()); ++column) {
    auto* item = new QTableWidgetItem(Q(cells[size_t(column)]));
    item->setToolTip(Q(column == 0 ? recording.path : cells[size_t(column)]));
    table_->setItem(int(row), column, item);
  }
}

void StudyPane::ScrollToRow(size_t row) { table_->scrollToItem(table_->item(int(row), 0)); }

void StudyPane::ShowProgressLine(const std::string& text) { progress_->setText(Q(text)); }

void StudyPane::ShowTitle(const std::string& title) { window_.Ui().setWindowTitle(Q(title)); }

void StudyPane::ShowCommands() {
  for (size_t i = 0; i < kStudyCommands.size(); ++i) buttons_[i]->setEnabled(Usable(kStudyCommands[i].command));
}

void StudyPane::HoldFormControls(bool hold) {
  if (!hold) {
    for (auto& [control, enabled] : heldFormControls_) control->setEnabled(enabled);
    heldFormControls_.clear();
    return;
  }
  QtFormUi& form = window_.Ui();
  for (Button b : {Button::RdBtn, Button::OrgBtn, Button::OtherBtn})
    heldFormControls_.emplace_back(&form.ButtonWidget(b), form.ButtonWidget(b).isEnabled());
  for (int item : {0, 1})
    heldFormControls_.emplace_back(&form.PositionItem(item), form.PositionItem(item).isEnabled());
  for (auto& [control, enabled] : heldFormControls_) control->setEnabled(false);
}

int StudyPane::SelectedRow() const {
  const QList<QTableWidgetItem*> selected = table_->selectedItems();
  return selected.isEmpty() ? -1 : selected.front()->row();
}

void StudyPane::SelectRow(int row) {
  if (row < 0) table_->clearSelection();
  else table_->selectRow(row);
}

PictureScreen& StudyPane::PictureOnScreen() const { return *picture_; }

void StudyPane::ProcessMessages() { QCoreApplication::processEvents(); }

std::vector<std::string> StudyPane::AskFiles(const std::string& initialFolder) {
  const QStringList files = QFileDialog::getOpenFileNames(&window_.Ui(), "Add recordings", Q(initialFolder),
                                                          QString::fromUtf8(kDataFilesFilter) + ";;" + kAllFilesFilter);
  std::vector<std::string> paths;
  for (const QString& file : files) paths.push_back(file.toStdString());
  return paths;
}

std::optional<std::string> StudyPane::AskFolder(const std::string& initialFolder) {
  const QString folder =
      QFileDialog::getExistingDirectory(&window_.Ui(), "Add a folder of recordings", Q(initialFolder));
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdString();
}

std::optional<std::string> StudyPane::AskSnirf(const std::string& initialFolder) {
  const QString file = QFileDialog::getOpenFileName(&window_.Ui(), "Open SNIRF", Q(initialFolder),
                                                    QString::fromUtf8(kSnirfFilesFilter) + ";;" + kAllFilesFilter);
  if (file.isEmpty()) return std::nullopt;
  return file.toStdString();
}

std::optional<BidsWords> StudyPane::AskBids(const BidsWords& start) {
  BidsDialog dialog(&window_.Ui(), start);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Words();
}

void StudyPane::OpenFolder(const std::string& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(Q(folder))); }

void StudyPane::CloseWindow() { window_.Ui().close(); }

}  // namespace ordwell
