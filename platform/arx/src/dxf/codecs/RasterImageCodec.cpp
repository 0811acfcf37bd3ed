// Codec of the placed raster image (IMAGE): placement, size in pixels, the image definition it
// shows (an IMAGEDEF object, kept as read), clip boundary and display options. Brightness,
// contrast, fade and the definition's reactor are kept as read.
#include <array>
#include <cstdint>
#include <memory>

#include "dxf/codecs/RecordCodec.h"
#include "imgent.h"

namespace duvrak::dxf {

namespace {

constexpr std::string_view kImageSubclass = "AcDbRasterImage";
constexpr int kClippingOn = 1;
// The display options as the bits of group 70 (the model's values are those bits).
constexpr std::array kDisplayOptions{AcDbRasterImage::kShow, AcDbRasterImage::kShowUnAligned, AcDbRasterImage::kClip,
                                     AcDbRasterImage::kTransparent};

void readRasterImage(RecordReading& reading) {
  PointGroups origin;
  PointGroups pixelU;  // one pixel's width and height, as the file has them
  PointGroups pixelV;
  double size[2] = {0.0, 0.0};
  std::uint64_t imageDef = 0;
  int displayOptions = AcDbRasterImage::kShow;
  bool clipped = false;
  int clipType = AcDbRasterImage::kInvalid;
  AcGePoint2dArray clipBoundary;
  while (const DxfGroup* group = reading.next()) {
    if (origin.take(*group, 10) || pixelU.take(*group, 11) || pixelV.take(*group, 12)) continue;
    switch (group->code) {
      case 90:
      case 91: break;  // the class version; the count of the clip vertices that follow
      case 13: size[0] = group->real(); break;
      case 23: size[1] = group->real(); break;
      case 340: imageDef = group->handle(); break;
      case 70: displayOptions = static_cast<int>(group->integer()); break;
      case 280: clipped = group->integer() == kClippingOn; break;
      case 71: clipType = static_cast<int>(group->integer()); break;
      case 14: clipBoundary.append(AcGePoint2d(group->real(), 0.0)); break;
      case 24:
        if (clipBoundary.isEmpty()) {
          reading.keep();
        } else {
          clipBoundary.last().y = group->real();
        }
        break;
      default: reading.keep();
    }
  }
  auto image = std::make_unique<AcDbRasterImage>();
  const AcGeVector2d pixels(size[0], size[1]);
  // An image without a size in pixels keeps the model's; its placement then reads as one pixel.
  const bool sized = image->setImageSize(pixels) == Acad::eOk;
  const AcGeVector2d scale = sized ? pixels : image->imageSize();
  if (image->setOrientation(origin.point(), pixelU.vector() * scale.x, pixelV.vector() * scale.y) != Acad::eOk) {
    return;  // a placement the model cannot hold: kept whole
  }
  for (const auto option : kDisplayOptions) {
    image->setDisplayOpt(option, (displayOptions & option) != 0);
  }
  if (clipType != AcDbRasterImage::kInvalid &&
      image->setClipBoundary(static_cast<AcDbRasterImage::ClipBoundaryType>(clipType), clipBoundary) != Acad::eOk) {
    return;
  }
  if (clipped && image->setClipped(true) != Acad::eOk) return;
  if (imageDef != 0) {
    reading.pending().links.push_back([imageDef](AcDbObject& object, PendingObject& self, const HandleMap& handles) {
      const AcDbObjectId id = handles.find(imageDef);
      if (id.isNull() && !handles.complete()) return false;
      if (!id.isNull()) {
        static_cast<AcDbRasterImage&>(object).setImageDefId(id);
      } else {
        self.kept.runs.push_back({{std::string(kImageSubclass), 23, 0}, {DxfGroup{340, formatDxfHandle(imageDef), 0}}});
      }
      return true;
    });
  }
  reading.pending().object = std::move(image);
}

void writeRasterImage(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& image = static_cast<const AcDbRasterImage&>(object);
  out.text(100, kImageSubclass);
  out.integer(90, 0);
  AcGePoint3d origin;
  AcGeVector3d u;
  AcGeVector3d v;
  image.getOrientation(origin, u, v);
  const AcGeVector2d size = image.imageSize();
  out.point(10, origin.x, origin.y, origin.z);
  const AcGeVector3d pixelU = u / size.x;
  const AcGeVector3d pixelV = v / size.y;
  out.point(11, pixelU.x, pixelU.y, pixelU.z);
  out.point(12, pixelV.x, pixelV.y, pixelV.z);
  out.point2d(13, size.x, size.y);
  if (const AcDbObjectId imageDef = image.imageDefId(); !imageDef.isNull()) out.handle(340, handleOf(imageDef));
  int displayOptions = 0;
  for (const auto option : kDisplayOptions) {
    if (image.isSetDisplayOpt(option)) displayOptions |= option;
  }
  out.integer(70, displayOptions);
  out.integer(280, image.isClipped() ? kClippingOn : 0);
  if (image.clipBoundaryType() == AcDbRasterImage::kInvalid) return;
  const AcGePoint2dArray& boundary = image.clipBoundary();
  out.integer(71, image.clipBoundaryType());
  out.integer(91, boundary.length());
  for (int i = 0; i < boundary.length(); ++i) out.point2d(14, boundary[i].x, boundary[i].y);
}

}  // namespace

void addRasterImageCodec(std::vector<RecordCodec>& codecs) {
  codecs.push_back({"IMAGE", &AcDbRasterImage::desc, {kImageSubclass}, true, &readRasterImage, &writeRasterImage});
}

}  // namespace duvrak::dxf
