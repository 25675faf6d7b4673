#include "document/settings.h"

#include "view/zoltview.h"

DocumentSettings SettingsOf(const CZoltView& view) {
  DocumentSettings s;
  s.width = view.m_nMovieWidth;
  s.height = view.m_nMovieHeight;
  s.rate = view.m_nRate;
  s.compression = view.m_nCompression;
  s.background = view.m_crBackground;
  s.url = view.m_strURL;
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
  view.m_crLineColor = s.lineColor;
  view.m_crFillColor = s.fillColor;
}
