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

// The study's settings in the user's QSettings.
class QtStudySettings : public StudySettings {
 public:
  explicit QtStudySettings(QSettings& settings) : settings_(settings) {}
  std::string Value(const std::string& key) const override {
    return settings_.value(QString::fromStdString(key)).toString().toStdString();
  }
  void SetValue(const std::string& key, const std::string& value) override {
    settings_.setValue(QString::fromStdString(key), QString::fromStdString(value));
  }

 private:
  QSettings& settings_;
};

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

StudyPane::StudyPane(FormWindow& window, ConversionServices services, QSettings& settings)
    : QWidget(&window.Ui()), window_(window), services_(std::move(services)), settings_(settings) {
  setObjectName("StudyPane");
  BuildControls();
  hide();
  QtFormUi& form = window_.Ui();
  form.setAcceptDrops(true);
  form.installEventFilter(this);

  auto shortcut = [&](const QString& text, QList<QKeySequence> keys, auto handler) {
    auto* action = new QAction(text, &form);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, handler);
    form.addAction(action);
  };
  shortcut("Convert all", {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
           [this] { ConvertAll(); });
  shortcut("Open SNIRF…", {QKeySequence(Qt::CTRL | Qt::Key_O)}, [this] { AskSnirf(); });
  shortcut("Add files…", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)}, [this] { AskFiles(); });
  shortcut("Add folder…", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}, [this] { AskFolder(); });
}

void StudyPane::BuildControls() {
  auto* buttons = new QHBoxLayout;
  for (const StudyCommandEntry& entry : kStudyCommands) {
    auto* b = new QPushButton(QString::fromUtf8(entry.caption), this);
    const StudyCommand command = entry.command;
    connect(b, &QPushButton::clicked, this, [this, command] { Run(command); });
    buttons->addWidget(b);
    if (entry.idleOnly) idleOnly_.push_back(b);
    if (*entry.keyName) b->setToolTip(QString::fromUtf8(entry.keyName));
    if (command == StudyCommand::kConvertAll) convertButton_ = b;
    if (command == StudyCommand::kStop) stopButton_ = b;
    if (command == StudyCommand::kOpenFolder) openFolderButton_ = b;
    if (command == StudyCommand::kMakeBids) bidsButton_ = b;
  }
  stopButton_->setShortcut(QKeySequence(Qt::Key_Escape));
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
  UpdateButtons();
}

// The window grows below the form; the form keeps its place and size.
void StudyPane::Reveal() {
  if (isVisible()) return;
  RestorePositionSource();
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
      if (!busy_ && drag->mimeData()->hasUrls()) drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      std::vector<std::string> paths;
      for (const QUrl& url : drop->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
      if (!busy_) AddPaths(paths);
      drop->acceptProposedAction();
      return true;
    }
    case QEvent::Close:
      // Exit during a batch: the file at hand is stopped and cleaned up, the window
      // closes once the batch has said what it did.
      if (!busy_) {
        if (isVisible()) RememberPositionSource();
        return false;
      }
      stopRequested_ = true;
      closeAfterBatch_ = true;
      event->ignore();
      return true;
    case QEvent::Resize:
      if (isVisible()) FitBelowForm();
      return false;
    default:
      return false;
  }
}

void StudyPane::AddPaths(const std::vector<std::string>& paths) {
  if (busy_) return;
  std::vector<std::string> dataPaths;
  std::string snirf;
  for (const std::string& path : paths) {
    if (IsSnirfName(path)) snirf = path;
    else dataPaths.push_back(path);
  }
  const size_t before = list_.Rows().size();
  list_.AddAll(dataPaths);
  table_->setRowCount(int(list_.Rows().size()));
  for (size_t row = before; row < list_.Rows().size(); ++row) ShowRow(row);
  if (!dataPaths.empty() || !snirf.empty()) Reveal();
  if (!snirf.empty()) ShowSnirf(snirf);
  progress_->setText(Q(ListedText(list_.Rows().size())));
  UpdateButtons();
}

void StudyPane::ShowRow(size_t row) {
  const StudyRecording& recording = list_.Rows()[row];
  const auto cells = StudyRowCells(recording);
  for (int column = 0; column < int(cells.size()); ++column) {
    auto* item = new QTableWidgetItem(Q(cells[size_t(column)]));
    item->setToolTip(Q(column == 0 ? recording.path : cells[size_t(column)]));
    table_->setItem(int(row), column, item);
  }
}

void StudyPane::ConvertAll() {
  if (busy_ || list_.Empty() || window_.Form().Converting()) return;
  busy_ = true;
  stopRequested_ = false;
  // The form's own commands wait while the batch holds the base folder.
  QtFormUi& form = window_.Ui();
  std::vector<std::pair<QWidget*, bool>> formControls;
  for (Button b : {Button::RdBtn, Button::OrgBtn, Button::OtherBtn})
    formControls.emplace_back(&form.ButtonWidget(b), form.ButtonWidget(b).isEnabled());
  for (int item : {0, 1}) formControls.emplace_back(&form.PositionItem(item), form.PositionItem(item).isEnabled());
  for (auto& [control, enabled] : formControls) control->setEnabled(false);
  UpdateButtons();

  RememberPositionSource();
  summary_ = ordwell::ConvertAll(list_, services_, PositionOptions(), *this);

  busy_ = false;
  for (auto& [control, enabled] : formControls) control->setEnabled(enabled);
  std::string said = summary_.Text();
  if (!summary_.startNotes.empty()) said += "\n" + summary_.startNotes;
  progress_->setText(Q(said));
  form.setWindowTitle(QString::fromUtf8(kWindowCaption));
  UpdateButtons();
  // The first converted recording's picture, unless one is chosen already.
  if (table_->selectedItems().isEmpty()) {
    for (size_t row = 0; row < list_.Rows().size(); ++row)
      if (list_.Rows()[row].status == RecordingStatus::kConverted) {
        table_->selectRow(int(row));
        break;
      }
  }
  SelectionChanged();
  if (closeAfterBatch_) {
    std::cerr << "ordwell: " << summary_.Text() << "\n" << std::flush;
    form.close();
  }
}

// The position source chosen in the form.
BatchOptions StudyPane::PositionOptions() const {
  BatchOptions options;
  if (window_.Form().PositionMode() == 1) {
    options.origin = window_.Form().Text(Panel::P_ORG);
    options.others = window_.Form().Text(Panel::P_OTHER);
  }
  return options;
}

void StudyPane::RememberPositionSource() {
  QtStudySettings store(settings_);
  ordwell::RememberPositionSource(window_.Form(), store);
}

void StudyPane::RestorePositionSource() { ordwell::RestorePositionSource(window_.Form(), QtStudySettings(settings_)); }

std::string StudyPane::MakeBidsDataset(const BidsWords& words) {
  if (busy_ || list_.Empty()) return {};
  busy_ = true;
  UpdateButtons();
  SetBusyTitle("Making the BIDS dataset " + words.root);
  const std::string said = MakeBidsDatasetOf(words, list_, PositionOptions(), services_);
  busy_ = false;
  window_.Ui().setWindowTitle(QString::fromUtf8(kWindowCaption));
  UpdateButtons();
  progress_->setText(Q(said));
  return said;
}

void StudyPane::AskBids() {
  if (busy_ || list_.Empty()) return;
  if (lastBids_.root.empty()) lastBids_.root = settings_.value(kBidsFolderKey).toString().toStdString();
  BidsDialog dialog(&window_.Ui(), lastBids_);
  if (dialog.exec() != QDialog::Accepted) return;
  lastBids_ = dialog.Words();
  settings_.setValue(kBidsFolderKey, Q(lastBids_.root));
  MakeBidsDataset(lastBids_);
}

void StudyPane::RowChanged(size_t row) {
  ShowRow(row);
  if (list_.Rows()[row].status == RecordingStatus::kConverting) table_->scrollToItem(table_->item(int(row), 0));
}

void StudyPane::Progress(size_t index, size_t count, const std::string& step) {
  const StudyProgressText text = ProgressOf(list_, index, count, step);
  progress_->setText(Q(text.line));
  window_.Ui().setWindowTitle(Q(text.title));
}

void StudyPane::SetBusyTitle(const std::string& what) { window_.Ui().setWindowTitle(Q(BusyTitle(what))); }

void StudyPane::ProcessMessages() { QCoreApplication::processEvents(); }

std::string StudyPane::SelectedSnirf() const {
  const QList<QTableWidgetItem*> selected = table_->selectedItems();
  if (selected.isEmpty()) return {};
  const StudyRecording& row = list_.Rows()[size_t(selected.front()->row())];
  return row.status == RecordingStatus::kConverted ? row.snirfPath : std::string();
}

void StudyPane::SelectionChanged() {
  if (busy_) return;
  const std::string snirf = SelectedSnirf();
  // A row without a SNIRF file shows none; a file that could not be read is read again.
  if (snirf.empty() && !table_->selectedItems().isEmpty()) picture_->Clear();
  else if (!snirf.empty() && (snirf != picture_->File() || !picture_->HasPicture())) picture_->ShowFile(snirf);
  UpdateButtons();
}

void StudyPane::ShowSnirf(const std::string& snirfPath) {
  Reveal();
  table_->clearSelection();
  picture_->ShowFile(snirfPath);
  progress_->setText(Q(picture_->HasPicture() ? snirfPath : picture_->Problem()));
  UpdateButtons();
}

void StudyPane::UpdateButtons() {
  for (QWidget* control : idleOnly_) control->setEnabled(!busy_);
  convertButton_->setEnabled(!busy_ && !list_.Empty());
  bidsButton_->setEnabled(!busy_ && !list_.Empty());
  stopButton_->setEnabled(busy_);
  openFolderButton_->setEnabled(!SelectedSnirf().empty() || !picture_->File().empty());
}

void StudyPane::Run(StudyCommand command) {
  switch (command) {
    case StudyCommand::kAddFiles:
      return AskFiles();
    case StudyCommand::kAddFolder:
      return AskFolder();
    case StudyCommand::kConvertAll:
      return ConvertAll();
    case StudyCommand::kStop:
      return RequestStop();
    case StudyCommand::kOpenSnirf:
      return AskSnirf();
    case StudyCommand::kOpenFolder:
      return OpenFolderOfSelected();
    case StudyCommand::kMakeBids:
      return AskBids();
  }
}

void StudyPane::AskFiles() {
  if (busy_) return;
  const QStringList files =
      QFileDialog::getOpenFileNames(&window_.Ui(), "Add recordings", settings_.value(kFilesFolderKey).toString(),
                                    QString::fromUtf8(kDataFilesFilter) + ";;" + kAllFilesFilter);
  if (files.isEmpty()) return;
  settings_.setValue(kFilesFolderKey, QFileInfo(files.front()).absolutePath());
  std::vector<std::string> paths;
  for (const QString& file : files) paths.push_back(file.toStdString());
  AddPaths(paths);
}

void StudyPane::AskFolder() {
  if (busy_) return;
  const QString folder =
      QFileDialog::getExistingDirectory(&window_.Ui(), "Add a folder of recordings", settings_.value(kFilesFolderKey).toString());
  if (folder.isEmpty()) return;
  settings_.setValue(kFilesFolderKey, folder);
  AddPaths({folder.toStdString()});
}

void StudyPane::AskSnirf() {
  const QString file = QFileDialog::getOpenFileName(&window_.Ui(), "Open SNIRF", settings_.value(kSnirfFolderKey).toString(),
                                                    QString::fromUtf8(kSnirfFilesFilter) + ";;" + kAllFilesFilter);
  if (file.isEmpty()) return;
  settings_.setValue(kSnirfFolderKey, QFileInfo(file).absolutePath());
  ShowSnirf(file.toStdString());
}

void StudyPane::OpenFolderOfSelected() {
  std::string file = SelectedSnirf();
  if (file.empty()) file = picture_->File();
  if (file.empty()) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(Q(file)).absolutePath()));
}

}  // namespace ordwell
