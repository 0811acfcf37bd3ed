// The highlight of a picked entity taken off when the scope ends, however the work with it ends.
#pragma once

#include "acedselection.h"
#include "adsdef.h"

class PickHighlight {
 public:
  explicit PickHighlight(const ads_name entity) : m_entity{entity[0], entity[1]} {}
  ~PickHighlight() { acedRedraw(m_entity, kUnhighlight); }
  PickHighlight(const PickHighlight&) = delete;
  PickHighlight& operator=(const PickHighlight&) = delete;

 private:
  static constexpr int kUnhighlight = 4;  // acedRedraw's mode
  ads_name m_entity;
};
