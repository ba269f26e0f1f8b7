<briodvd>
<Working Path>/w</Working Path>
<brioslideshows>
<slideshow>
<name>Trip &amp; more &lt;1&gt;</name>
<cover index>0</cover index>
<audio>
<originalFileName>/m/a.mp3</originalFileName>
</audio>
<pic>
<srcFile>/p/ü.jpg</srcFile>
<edits/>
</pic>
</slideshow>
</brioslideshows>
</briodvd>
