#include "swf/displayitem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "swf/movieclip.h"

namespace swf {

namespace {
// A term rounded to a whole number within what the record holds.
bool cxformTerm(double v, std::int32_t& out) {
  double t = std::round(v);
  if (!(t >= kMinCxformTerm && t <= kMaxCxformTerm)) return false;  // NaN too
  out = std::int32_t(t);
  return true;
}
}  // namespace

void SWFDisplayItem::touch() {
  if (dirty_ || removed_) return;
  dirty_ = true;
  clip_->dirty_.push_back(this);
}

void SWFDisplayItem::moveTo(double x, double y) {
  if (removed_) return;
  x_ = x, y_ = y;
  touch();
}

void SWFDisplayItem::rotate(double degrees) {
  if (removed_) return;
  // Kept within a turn so long spins lose no precision.
  rotation_ = std::fmod(rotation_ + degrees, 360.0);
  touch();
}

void SWFDisplayItem::rotateTo(double degrees) {
  if (removed_) return;
  rotation_ = std::fmod(degrees, 360.0);
  touch();
}

void SWFDisplayItem::scaleTo(double sx, double sy) {
  if (removed_) return;
  sx_ = sx, sy_ = sy;
  touch();
}

void SWFDisplayItem::setRatio(double ratio) {
  if (removed_) return;
  if (std::isnan(ratio)) {
    badValue_ = true;
  } else {
    ratio_ = std::uint16_t(std::floor(std::clamp(ratio, 0.0, 1.0) * 65535.0));
  }
  hasRatio_ = true;
  touch();
}

void SWFDisplayItem::setColorMult(double r, double g, double b, double a) {
  if (removed_) return;
  mul_[0] = r, mul_[1] = g, mul_[2] = b, mul_[3] = a;
  touch();
}

void SWFDisplayItem::setColorAdd(double r, double g, double b, double a) {
  if (removed_) return;
  add_[0] = r, add_[1] = g, add_[2] = b, add_[3] = a;
  touch();
}

void SWFDisplayItem::remove() {
  if (removed_) return;
  removed_ = true;
  // Never written: nothing to take away.
  if (placed_) clip_->removals_.push_back(depth_);
}

bool SWFDisplayItem::matrix(Matrix& m) const {
  if (badValue_) return false;
  double r = rotation_ * (std::numbers::pi / 180.0);
  double cs = std::cos(r), sn = std::sin(r);
  auto a = toFixed16(sx_ * cs), b = toFixed16(-sx_ * sn), c = toFixed16(sy_ * sn), d = toFixed16(sy_ * cs);
  auto tx = toTwips(x_), ty = toTwips(y_);
  if (!a || !b || !c || !d || !tx || !ty) return false;
  m = Matrix{*a, *b, *c, *d, *tx, *ty};
  return true;
}

bool SWFDisplayItem::cxform(Cxform& c) const {
  std::int32_t* mul[] = {&c.redMul, &c.greenMul, &c.blueMul, &c.alphaMul};
  std::int32_t* add[] = {&c.redAdd, &c.greenAdd, &c.blueAdd, &c.alphaAdd};
  for (int i = 0; i < 4; ++i)
    if (!cxformTerm(mul_[i] * 256.0, *mul[i]) || !cxformTerm(add_[i], *add[i])) return false;
  return true;
}

}  // namespace swf
