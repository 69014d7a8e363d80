#pragma once
// What a picture shows, apart from how it is drawn: rectangles, lines, marks, texts
// and envelope bands at pixel positions (y grows downwards), in drawing order. Each
// item carries a role and an id ("optode" "S3", "channel" "S1-D2", ...) so that
// tests and renderers can find it.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ordwell::look {

struct Colour {
  uint8_t r = 0, g = 0, b = 0;
  double alpha = 1.0;
};

struct RectItem {
  double x, y, w, h;
  Colour fill;
};

struct LineItem {
  double x1, y1, x2, y2;
  Colour stroke;
  double width = 1.0;
};

enum class MarkShape { kCircle, kSquare, kCross };

struct MarkItem {
  double x, y;
  MarkShape shape;
  double size;  // diameter or side, pixels
  Colour fill;
};

enum class Align { kLeft, kCentre, kRight };

struct TextItem {
  double x, y;  // the anchor: baseline at y; left, centre or right end at x
  std::string text;
  double size;  // pixels
  Colour colour;
  Align align = Align::kLeft;
  bool bold = false;
};

// One trace's min-max envelope: one pixel column centred at each x, filled from top to
// bottom (top < bottom). A gap in the data starts a new band.
struct BandItem {
  std::vector<double> xs, tops, bottoms;
  Colour fill;
};

struct PlanItem {
  std::string role;
  std::string id;
  std::variant<RectItem, LineItem, MarkItem, TextItem, BandItem> shape;
};

struct Plan {
  int width = 0;
  int height = 0;
  Colour background{255, 255, 255, 1.0};
  std::vector<PlanItem> items;

  template <typename Shape>
  void Add(std::string role, std::string id, Shape shape) {
    items.push_back(PlanItem{std::move(role), std::move(id), std::move(shape)});
  }
};

}  // namespace ordwell::look
