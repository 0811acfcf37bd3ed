// The highlight of a picked entity, removed when the scope ends, whatever way it ends.
#pragma once

#include "acedselection.h"
#include "adsdef.h"

class PickHighlight {
 public:
  explicit PickHighlight(const ads_name entity) : m_entity{entity[0], entity[1]} {}
  ~PickHighlight() { acedRedraw(m_entity, 4); }
  PickHighlight(const PickHighlight&) = delete;
  PickHighlight& operator=(const PickHighlight&) = delete;

 private:
  ads_name m_entity;
};
