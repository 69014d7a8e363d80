#pragma once
// "Make BIDS dataset…": the dataset folder, the task and the optional labels, as
// words; the study checks them as `ordwell bids` checks its options.
#include <QDialog>
#include <string>

#include "window/study_bids.h"

class QLineEdit;

namespace ordwell {

class BidsDialog : public QDialog {
 public:
  BidsDialog(QWidget* parent, const BidsWords& start);
  BidsWords Words() const;

 private:
  QLineEdit* root_;
  QLineEdit* task_;
  QLineEdit* sub_;
  QLineEdit* ses_;
  QLineEdit* acq_;
  QLineEdit* run_;
};

}  // namespace ordwell
