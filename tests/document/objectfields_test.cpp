// Every field of every content kind, set away from its default, reaches each
// consumer its kind's list names (scene/objectfields.h): the exact copy, the
// undo snapshot, the drawing file and the banner page. The fields are taken
// from the lists themselves, so a field added to one is checked here with no
// word more; each consumer's result is compared with the object it was made
// from, never with another consumer's reading, so a field that the writer and
// the reader of one format both drop is caught too.
#include <nlohmann/json.hpp>

#include "document/drawing.h"
#include "html5/bannerfromview.h"
#include "html5/bannerpage.h"
#include "platform/fontface.h"
#include "scene/objectfields.h"
#include "tests/document/document_fixture.h"
#include "timeline/objectcopies.h"

namespace {

using json = nlohmann::json;

class ObjectFields : public DocumentTest {
 protected:
  // A value of the field's form away from a new object's and valid wherever
  // the field goes; n tells the fields apart, so that none shares another's value.
  template <class At, class K>
  void SetSample(K& o, int n, int layer) {
    constexpr auto& f = At::field;
    if constexpr (fields::Is<fields::Number>(f)) {
      const double lo = f.file.lo, hi = f.file.hi;
      o.*f.member = hi > lo ? float(lo + (hi - lo) * (0.31 + 0.017 * n)) : o.*f.member + 1.25f + float(n);
    } else if constexpr (fields::Is<fields::Whole>(f)) {
      o.*f.member += 17 + n;
    } else if constexpr (fields::Is<fields::Depth>(f)) {
      o.*f.member = layer * 100 + 37;
    } else if constexpr (fields::Is<fields::Color>(f)) {
      o.*f.member = RGB(0x12 + n, 0x34 + 2 * n, 0x56 + 3 * n);
    } else if constexpr (fields::Is<fields::Text>(f)) {
      const std::string id = std::to_string(n);
      o.*f.member = f.page.as == fields::PageText::Lines ? "Zolt " + id + "\r\nand a line \xC3\xA9" : "Face " + id;
    } else if constexpr (fields::Is<fields::Picture>(f)) {
      const std::string path = (dir / ("picture" + std::to_string(n) + ".jpg")).lexically_normal().generic_string();
      WriteJpeg(path);
      o.*f.member = path;
    } else if constexpr (fields::Is<fields::Outline>(f)) {
      const float d = float(n);
      o.*f.member = {{10.5f + d, -20.25f}, {30.75f, -4.5f - d}, {12.125f, 8.0f},
                     {-6.5f, 14.25f + d}, {-18.0f - d, 2.5f}, {-9.75f, -11.5f}};
    } else if constexpr (fields::Is<fields::Gradient>(f)) {
      auto [linear, centre, stops, colors, positions] = fields::ValueOf(o, f);
      linear = !linear;
      centre = CPoint{7 + n, -5 - n};
      stops = 5;
      for (int k = 0; k < 10; ++k) {
        colors[k] = 0xFF000000u | (0x010203u * unsigned(k + 1 + n));
        positions[k] = 0.03f + 0.097f * float(k);
      }
      // Flat ends, as drawing and the file make them.
      colors[0] = colors[1], colors[9] = colors[8];
    } else if constexpr (fields::Is<fields::Transform>(f)) {
      (o.*f.member).SetRotation(0.7 + 0.01 * n);
      (o.*f.member).ScaleBy(1.3, 1.3);
    } else {
      static_assert(fields::Is<void>(f), "a form without a sample");
    }
  }

  // Whether the page's item holds the field as the page writes it.
  template <class At, class K>
  bool PageHolds(const json& item, const K& o, const json& pictures) {
    constexpr auto& f = At::field;
    if (!item.contains(f.page.name)) return false;
    const json& v = item.at(f.page.name);
    if constexpr (fields::Is<fields::Number>(f)) {
      return v.is_number() && float(v.get<double>()) == o.*f.member;
    } else if constexpr (fields::Is<fields::Color>(f)) {
      const COLORREF c = o.*f.member;
      return v == (GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
    } else if constexpr (fields::Is<fields::Text>(f)) {
      const std::string& text = o.*f.member;
      if (f.page.as == fields::PageText::Lines) {
        json lines = json::array();
        for (std::string_view line : TextLines(text)) lines.push_back(std::string(line));
        return v == lines;
      }
      return v == (f.page.as == fields::PageText::FontFamily ? html5::CssFontFamily(FaceFamily(text)) : text);
    } else if constexpr (fields::Is<fields::Picture>(f)) {
      return v.is_number_integer() && v.get<int>() >= 0 && v.get<std::size_t>() < pictures.size() &&
             pictures.at(v.get<std::size_t>()).get<std::string>().rfind("data:image/jpeg;base64,", 0) == 0;
    } else if constexpr (fields::Is<fields::Outline>(f)) {
      json points = json::array();
      for (const FPoint& p : o.*f.member) points.push_back(p.x), points.push_back(p.y);
      return v.size() == points.size() &&
             std::equal(v.begin(), v.end(), points.begin(),
                        [](const json& a, const json& b) { return float(a.get<double>()) == b.get<float>(); });
    } else if constexpr (fields::Is<fields::Gradient>(f)) {
      return v.value("gx", 0) == o.m_ptGradient.x && v.value("gy", 0) == o.m_ptGradient.y &&
             v.contains("lin") == o.m_bLinear && v.contains(o.m_bLinear ? "seg" : "circle") &&
             !v.value("stops", json::array()).empty();
    } else {
      static_assert(fields::Is<void>(f), "a form the page cannot hold");
    }
  }

  static std::string NameOf(const auto& f, int index) {
    return f.file.name ? f.file.name : f.page.name ? f.page.name : "entry " + std::to_string(index) + " of the list";
  }

  // The first object of kind K on the layer's keyframe at frame 1 of a drawing.
  template <class K>
  static const K* On(const Drawing& d, int layer) {
    auto it = d.keyframes.find(CellKey{layer, 1});
    if (it == d.keyframes.end()) return nullptr;
    for (const auto& o : it->second)
      if (o->m_type == fields::Kind<K>::type) return static_cast<const K*>(o.get());
    return nullptr;
  }
  // The first of the items or objects (JSON) whose `key` is name.
  static const json& Find(const json& list, const char* key, const char* name) {
    for (const json& o : list)
      if (o.at(key) == name) return o;
    ADD_FAILURE() << "no " << name;
    static const json none = json::object();
    return none;
  }
  static const char* KindOf(const CSceneObject& o) {
    return fields::VisitKind(o, [](const auto& k) { return fields::Kind<std::remove_cvref_t<decltype(k)>>::file; });
  }

  // An object of kind K with every field set; `from` starts the samples' count.
  template <class K>
  std::unique_ptr<K> Sample(int from, int layer) {
    auto o = std::make_unique<K>();
    fields::ForEachField<K>([&](auto at) { SetSample<decltype(at)>(*o, from++, layer); });
    return o;
  }

  // The in-between of o towards p, field by field as the list says: kept
  // from o, a new object's, or mixed (when p has the field: it is p's kind
  // or the field every object has) and then neither o's nor p's.
  template <class K>
  void CheckInBetween(const K& o, const CSceneObject& p) {
    SCOPED_TRACE(std::string(fields::Kind<K>::file) + " towards a " + KindOf(p));
    const std::unique_ptr<CSceneObject> made = TweenCopy(o, p, 0.5);
    ASSERT_TRUE(made && made->m_type == o.m_type);
    const K& c = static_cast<const K&>(*made);
    int index = 0;
    fields::ForEachField<K>([&](auto at) {
      constexpr auto& f = decltype(at)::field;
      const std::string name = NameOf(f, index++);
      using fields::Tween;
      if constexpr (f.tween == Tween::Kept) {
        EXPECT_TRUE(fields::SameField(f, o, c)) << name << " is not kept";
      } else if constexpr (f.tween == Tween::Fresh) {
        EXPECT_TRUE(fields::SameField(f, fields::Fresh<K>(), c)) << name << " is not a new object's";
      } else if constexpr (f.tween == Tween::Mixed && std::is_same_v<fields::OwnerOf<decltype(f)>, CSceneObject>) {
        const CSceneObject &from = o, &to = p, &between = c;
        EXPECT_FALSE(fields::SameField(f, from, between) || fields::SameField(f, to, between)) << name << " is not mixed";
      } else if constexpr (f.tween == Tween::Mixed) {
        if (p.m_type == o.m_type) {
          EXPECT_FALSE(fields::SameField(f, o, c) || fields::SameField(f, static_cast<const K&>(p), c))
              << name << " is not mixed";
        } else {
          EXPECT_TRUE(fields::SameField(f, o, c)) << name << " is not kept from a partner without it";
        }
      }
    });
  }

  // Each field's consumers, as the list names them, against the object.
  template <class K>
  void CheckKind(const K& source, int layer, const Drawing& snapshot, const Drawing& file, const json& page) {
    SCOPED_TRACE(fields::Kind<K>::file);
    const std::unique_ptr<CSceneObject> copied = source.Copy();
    ASSERT_TRUE(copied && copied->m_type == source.m_type);
    const K& copy = static_cast<const K&>(*copied);
    const K* fromSnapshot = On<K>(snapshot, layer);
    const K* fromFile = On<K>(file, layer);
    ASSERT_TRUE(fromSnapshot && fromFile);
    const json& item = Find(page.at("layers").at(layer).at(0).at("items"), "k", fields::Kind<K>::page);
    int index = 0;
    fields::ForEachField<K>([&](auto at) {
      constexpr auto& f = decltype(at)::field;
      const std::string name = NameOf(f, index++);
      EXPECT_TRUE(f.carry != 0 || f.file.name || f.page.name) << name << " reaches nothing";
      if constexpr ((f.carry & fields::kCopy) != 0) {
        EXPECT_TRUE(fields::SameField(f, source, copy)) << "the copy lacks " << name;
      }
      if constexpr ((f.carry & fields::kSnapshot) != 0) {
        EXPECT_TRUE(fields::SameField(f, source, *fromSnapshot)) << "the snapshot lacks " << name;
      }
      if constexpr (f.file.name != nullptr) {
        EXPECT_TRUE(fields::SameField(f, source, *fromFile)) << "the file lacks " << name;
      }
      if constexpr (f.page.name != nullptr) {
        EXPECT_TRUE((PageHolds<decltype(at)>(item, source, page.at("pics")))) << "the page lacks " << name;
      }
    });
  }

  // A new object of kind K: what the file and the page leave out at the
  // default is left out (and a file without it reads as the default, above).
  template <class K>
  void CheckDefaults(const json& fileObjects, const json& pageItems) {
    SCOPED_TRACE(std::string("new ") + fields::Kind<K>::file);
    const json& object = Find(fileObjects, "type", fields::Kind<K>::file);
    const json& item = Find(pageItems, "k", fields::Kind<K>::page);
    fields::ForEachField<K>([&](auto at) {
      constexpr auto& f = decltype(at)::field;
      if constexpr (f.file.optional) {
        EXPECT_FALSE(object.contains(f.file.name)) << f.file.name;
      }
      if constexpr (f.page.optional) {
        EXPECT_FALSE(item.contains(f.page.name)) << f.page.name;
      }
    });
  }
};

TEST_F(ObjectFields, every_field_of_every_kind_reaches_the_copy_the_snapshot_the_file_and_the_page) {
  // Layer 0: an object of each kind with every field set; layer 1: a new
  // object of each kind, at its defaults but for its depth.
  SetSpan(0, 1, {1});
  SetSpan(1, 1, {1});
  view.GetCell(0, 1).m_bEmpty = view.GetCell(1, 1).m_bEmpty = 0;
  std::vector<const CSceneObject*> samples;
  fields::ForEachKind([&]<class K>() {
    samples.push_back(InsertByDepth(List(1), Sample<K>(int(samples.size()), 0)));
    auto fresh = std::make_unique<K>();
    fresh->m_nDepth = 150;
    InsertByDepth(List(1), std::move(fresh));
  });

  const Drawing snapshot = DrawingOf(TakeSnapshot(view));
  auto bytes = EncodeFat(view, dir.string());
  ASSERT_TRUE(bytes) << bytes.error();
  auto file = DecodeFat(bytes->data(), bytes->size(), dir.string());
  ASSERT_TRUE(file) << file.error();
  std::vector<std::string> warnings;  // the new picture's: it names no file
  const json page = json::parse(html5::BannerJson(html5::BannerFromView(view, warnings)));

  std::size_t i = 0;
  fields::ForEachKind([&]<class K>() { CheckKind(static_cast<const K&>(*samples[i++]), 0, snapshot, *file, page); });

  const std::vector<json> lines = LinesOf(std::string(bytes->begin(), bytes->end()));
  ASSERT_GE(lines.size(), 3u);
  ASSERT_EQ(lines[2].at("layer"), 1);
  const json& items = page.at("layers").at(1).at(0).at("items");
  fields::ForEachKind([&]<class K>() { CheckDefaults<K>(lines[2].at("objects"), items); });
}

TEST_F(ObjectFields, every_field_of_an_in_between_is_kept_mixed_or_new_as_its_list_says) {
  fields::ForEachKind([&]<class K>() {
    const auto o = Sample<K>(0, 0);
    fields::ForEachKind([&]<class P>() { CheckInBetween(*o, *Sample<P>(7, 0)); });
  });
}

}  // namespace
