#include "document/settings.h"

#include "view/zoltview.h"

DocumentSettings SettingsOf(const CZoltView& view) {
  DocumentSettings s;
  static_cast<OptionsData&>(s) = view.MovieOptions();
  s.lineColor = view.m_crLineColor;
  s.fillColor = view.m_crFillColor;
  return s;
}

void ApplySettings(CZoltView& view, const DocumentSettings& s) {
  view.m_nMovieWidth = s.width;
  view.m_nMovieHeight = s.height;
  view.m_nRate = s.rate;
  view.m_nCompression = s.compression;
  view.m_crBackground = s.background;
  view.m_strURL = s.url;
  view.m_nPlays = s.plays;
  view.m_nEndFrame = s.endFrame;
  view.m_crLineColor = s.lineColor;
  view.m_crFillColor = s.fillColor;
}
