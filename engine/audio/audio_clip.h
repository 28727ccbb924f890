#pragma once
// A sound: a name (the file name without its extension), a length, and the sound
// data of the backend that loaded it (none for a clip made without a file, or read
// while no device plays sound).

#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, float length, std::shared_ptr<void> data = {})
      : name_(std::move(name)), length_(length), data_(std::move(data)) {}

  const std::string& name() const { return name_; }
  // Seconds; 0 when unknown.
  float length() const { return length_; }
  const std::shared_ptr<void>& data() const { return data_; }

 private:
  std::string name_;
  float length_;
  std::shared_ptr<void> data_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
