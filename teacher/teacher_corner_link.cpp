#include "teacher/teacher_corner_link.h"

TeacherCornerLink& teacherCornerLink() {
  static TeacherCornerLink link;
  return link;
}
