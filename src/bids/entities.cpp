#include "bids/entities.h"

namespace ordwell::bids {

std::string SessionFolder(const Entities& e) {
  std::string folder = "sub-" + e.sub;
  if (!e.ses.empty()) folder += "/ses-" + e.ses;
  return folder;
}

std::string NirsFolder(const Entities& e) { return SessionFolder(e) + "/nirs"; }

std::string SessionStem(const Entities& e) {
  std::string stem = "sub-" + e.sub;
  if (!e.ses.empty()) stem += "_ses-" + e.ses;
  return stem;
}

std::string ProbeStem(const Entities& e) {
  std::string stem = SessionStem(e);
  if (!e.acq.empty()) stem += "_acq-" + e.acq;
  return stem;
}

std::string RecordingStem(const Entities& e) {
  std::string stem = SessionStem(e) + "_task-" + e.task;
  if (!e.acq.empty()) stem += "_acq-" + e.acq;
  if (e.run) stem += "_run-" + std::to_string(*e.run);
  return stem;
}

}  // namespace ordwell::bids
