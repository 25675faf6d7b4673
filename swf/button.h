// Buttons (DefineButton2) and the action lists they run.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/character.h"
#include "swf/result.h"
#include "swf/shape.h"

namespace swf {

// States a button record shows in (SWFButton_addShape flags).
inline constexpr std::uint8_t kButtonUp = 0x01;
inline constexpr std::uint8_t kButtonOver = 0x02;
inline constexpr std::uint8_t kButtonDown = 0x04;
inline constexpr std::uint8_t kButtonHit = 0x08;
inline constexpr std::uint8_t kButtonAllStates = 0x0F;

// Transitions an action runs on (SWFButton_addAction conditions), as the
// 16-bit condition word: bit 0 idle to over-up ... bit 8 over-down to idle,
// bits 9..15 a key code.
inline constexpr std::uint16_t kOnRollOver = 0x0001;     // IdleToOverUp
inline constexpr std::uint16_t kOnRollOut = 0x0002;      // OverUpToIdle
inline constexpr std::uint16_t kOnPress = 0x0004;        // OverUpToOverDown
inline constexpr std::uint16_t kOnRelease = 0x0008;      // OverDownToOverUp
inline constexpr std::uint16_t kOnDragOut = 0x0010;      // OverDownToOutDown
inline constexpr std::uint16_t kOnDragOver = 0x0020;     // OutDownToOverDown
inline constexpr std::uint16_t kOnReleaseOutside = 0x0040;  // OutDownToIdle

// An action list: action records ending with the 0x00 end-of-actions byte.
class SWFAction {
 public:
  // An action made from raw action bytes. They are walked record by
  // record: if the last record is the end byte they are taken as they are,
  // and if there is none it is appended, so the list ends with exactly one.
  // Fails for a record running past the end, or an end byte before the
  // last record.
  static Result<SWFAction> fromBytes(std::vector<std::uint8_t> bytes);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  explicit SWFAction(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::vector<std::uint8_t> bytes_;
};

class SWFButton : public SWFCharacter {
 public:
  // newSWFButton
  static std::unique_ptr<SWFButton> create() { return std::unique_ptr<SWFButton>(new SWFButton); }

  // SWFButton_addShape: a button record showing the shape in the given
  // states (kButton*), at the next layer (1, 2, ...), untransformed.
  // A shape given no state is left out: it would show nowhere.
  void addShape(std::unique_ptr<SWFShape> shape, std::uint8_t states);
  // SWFButton_addAction: a condition-action record, conditions as given.
  // A key code (bits 9..15) that names no key makes saving fail.
  void addAction(SWFAction action, std::uint16_t conditions);

 private:
  SWFButton() = default;
  Status define(detail::Definer& d) const override;

  struct Record {
    std::unique_ptr<SWFShape> shape;
    std::uint8_t states;
  };
  struct CondAction {
    SWFAction action;
    std::uint16_t conditions;
  };
  std::vector<Record> records_;
  std::vector<CondAction> actions_;
  std::string error_;
};

}  // namespace swf
