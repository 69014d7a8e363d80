#include "window/qt/bids_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ordwell {

BidsDialog::BidsDialog(QWidget* parent, const BidsWords& start) : QDialog(parent) {
  setWindowTitle("Make BIDS dataset");
  auto field = [this](const std::string& text) {
    auto* edit = new QLineEdit(QString::fromStdString(text), this);
    return edit;
  };
  root_ = field(start.root);
  task_ = field(start.task);
  sub_ = field(start.sub);
  ses_ = field(start.ses);
  acq_ = field(start.acq);
  run_ = field(start.run);
  sub_->setPlaceholderText("from each file's name");
  for (QLineEdit* optional : {ses_, acq_, run_}) optional->setPlaceholderText("none");

  auto* browse = new QPushButton("&Browse…", this);
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, "Dataset folder", root_->text());
    if (!folder.isEmpty()) root_->setText(folder);
  });
  auto* rootRow = new QHBoxLayout;
  rootRow->addWidget(root_, 1);
  rootRow->addWidget(browse);

  auto* form = new QFormLayout;
  form->addRow("Dataset &folder:", rootRow);
  form->addRow("&Task:", task_);
  form->addRow("&Subject:", sub_);
  form->addRow("S&ession:", ses_);
  form->addRow("&Acquisition:", acq_);
  form->addRow("&Run:", run_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

BidsWords BidsDialog::Words() const {
  auto text = [](const QLineEdit* edit) { return edit->text().trimmed().toStdString(); };
  return {text(root_), text(task_), text(sub_), text(ses_), text(acq_), text(run_)};
}

}  // namespace ordwell
