/*
 * Builds a model's starting record and presents its fields to a visitor, which is how the JSON
 * code reads and writes them.
 */
#include "runsetup/TuningSaver.h"

namespace starlift {

TuningSaver TuningSaver::FirstRun(const std::string& rocketName) {
  // The four levels are not assigned below; their member initializers already make them 0.
  TuningSaver record;
  record.name = rocketName;
  record.speed = kFirstRunSpeed;
  record.fuelConsumptionSpeed = kFirstRunFuelConsumption;
  record.control = kFirstRunControl;
  record.resourceTime = kFirstRunResourceTime;
  return record;
}

void TuningSaver::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(name);
  SL_FIELD(speed);
  SL_FIELD(levelSpeed);
  SL_FIELD(fuelConsumptionSpeed);
  SL_FIELD(levelFuel);
  SL_FIELD(control);
  SL_FIELD(levelControl);
  SL_FIELD(resourceTime);
  SL_FIELD(levelResource);
}

}  // namespace starlift
